/*
 * Serves a font file to SDL_ttf through a small cache of blocks. openFontFile() wraps a BlockFile
 * in an SDL stream whose callbacks keep the position; each read goes to BlockFile::read(), which
 * copies out of the blocks that blockAt() finds or loads. The stream owns the BlockFile, which
 * owns the open file, so closing the stream ends all three.
 */
#include "engine/render/FontFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

std::unique_ptr<BlockFile> BlockFile::open(const std::string& path, size_t blockSize, size_t blocksKept) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    const Sint64 size = file ? SDL_RWsize(file) : -1;
    if (size < 0 || blockSize == 0 || blocksKept == 0) {
        if (file) SDL_RWclose(file);
        return nullptr;
    }
    return std::unique_ptr<BlockFile>(new BlockFile(file, size, blockSize, blocksKept));
}

BlockFile::BlockFile(SDL_RWops* file, int64_t size, size_t blockSize, size_t blocksKept)
    : m_file(file), m_size(size), m_blockSize(static_cast<int64_t>(blockSize)), m_blocks(blocksKept) {}

BlockFile::~BlockFile() {
    SDL_RWclose(m_file);
}

size_t BlockFile::read(int64_t offset, void* destination, size_t count) {
    auto* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    for (int64_t at = offset; done < count && at >= 0 && at < m_size;) {
        const Block* block = blockAt(at / m_blockSize);
        if (!block) break;
        // With blocks of 16384 bytes in a file of 50000, a read of 10000 from 40000 starts 7232
        // into block 2, takes 9152 there and the last 848 from block 3.
        const auto within = static_cast<size_t>(at - block->index * m_blockSize);
        const size_t taken = std::min(count - done, block->bytes.size() - within);
        std::memcpy(out + done, block->bytes.data() + within, taken);
        done += taken;
        at += static_cast<int64_t>(taken);
    }
    return done;
}

// The block kept longest unused makes room for a new one.
const BlockFile::Block* BlockFile::blockAt(int64_t index) {
    // Counted up before use, so a block never filled, at 0, is older than any used one and is
    // taken first.
    ++m_clock;
    Block* oldest = &m_blocks.front();
    for (Block& block : m_blocks) {
        if (block.index == index) {
            block.lastUse = m_clock;
            return &block;
        }
        if (block.lastUse < oldest->lastUse) oldest = &block;
    }
    const int64_t start = index * m_blockSize;
    // Its bytes are about to be overwritten: should the read fail, the block must not be found
    // under its old index. Its `lastUse` stays, so it is the next to be reused.
    oldest->index = -1;
    // The file's last block may be shorter; its size is what ends a copy in read().
    oldest->bytes.resize(static_cast<size_t>(std::min(m_blockSize, m_size - start)));
    if (SDL_RWseek(m_file, start, RW_SEEK_SET) != start ||
        SDL_RWread(m_file, oldest->bytes.data(), 1, oldest->bytes.size()) != oldest->bytes.size())
        return nullptr;
    oldest->index = index;
    oldest->lastUse = m_clock;
    return oldest;
}

namespace {

struct Stream {
    std::unique_ptr<BlockFile> file;
    int64_t position = 0;
};

Stream& streamOf(SDL_RWops* self) {
    return *static_cast<Stream*>(self->hidden.unknown.data1);
}

}  // namespace

SDL_RWops* openFontFile(const std::string& path) {
    std::unique_ptr<BlockFile> file = BlockFile::open(path);
    SDL_RWops* stream = file ? SDL_AllocRW() : nullptr;
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new Stream{std::move(file)};
    stream->size = [](SDL_RWops* self) -> Sint64 { return streamOf(self).file->size(); };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        Stream& own = streamOf(self);
        const int64_t base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? own.position : own.file->size();
        if (base + offset < 0) return SDL_SetError("A seek before the start of a font file");
        // A position past the end is allowed; reads there give nothing.
        return own.position = base + offset;
    };
    stream->read = [](SDL_RWops* self, void* destination, size_t size, size_t count) -> size_t {
        Stream& own = streamOf(self);
        if (size == 0 || count == 0) return 0;
        const size_t done = own.file->read(own.position, destination, size * count);
        own.position += static_cast<int64_t>(done);
        // Only whole items count, though the position moves by every byte: with 10 bytes left,
        // three items of 4 give 2 and move it by 10.
        return done / size;
    };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t {
        SDL_SetError("A font file is read only");
        return 0;
    };
    stream->close = [](SDL_RWops* self) {
        // Before SDL_FreeRW(), since the Stream is reached through `self`.
        delete &streamOf(self);
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace engine
