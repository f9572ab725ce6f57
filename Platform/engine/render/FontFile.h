// A font file as the font library reads it: a letter's data a few bytes at a time, from many places in the file.
// Read straight from a file, each of those reads was a seek and a read of the system; this one reads the file in
// blocks and keeps the latest of them, so that a new letter reads the system once or not at all, and only those
// blocks are held in memory, not the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

class BlockFile {
public:
    // Null, with SDL's error set, when the file cannot be opened.
    static std::unique_ptr<BlockFile> open(const std::string& path, size_t blockSize = 16 * 1024,
                                           size_t blocksKept = 32);
    BlockFile(const BlockFile&) = delete;
    ~BlockFile();

    int64_t size() const { return m_size; }
    // Up to `count` bytes from `offset` on: fewer at the end of the file, or when the file cannot be read.
    size_t read(int64_t offset, void* destination, size_t count);

private:
    struct Block {
        int64_t index = -1;
        uint64_t lastUse = 0;
        std::vector<uint8_t> bytes;
    };

    BlockFile(SDL_RWops* file, int64_t size, size_t blockSize, size_t blocksKept);
    const Block* blockAt(int64_t index);

    SDL_RWops* m_file;
    int64_t m_size;
    int64_t m_blockSize;
    std::vector<Block> m_blocks;
    uint64_t m_clock = 0;
};

// The same as a stream for the font library. Closing the stream closes the file.
SDL_RWops* openFontFile(const std::string& path);

}  // namespace engine
