/*
 * MD5Update collects bytes in the context's block and runs MD5Transform whenever 64 are there, so
 * data may be split between calls at any point. MD5Final sends the padding down the same path,
 * copies the state out and resets the context. md5_hex and md5_str do all of this for data that is
 * at hand in one piece.
 */
#include "foundation/text/Md5.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/text/TextUtils.h"

static_assert(std::endian::native == std::endian::little, "words are copied to and from bytes as they lie in memory");

namespace {

using State = std::array<uint32_t, 4>;

constexpr size_t kBlockSize = 64;
constexpr int kSteps = 64;
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Step i of a round takes the word (first + stride * i) mod 16.
constexpr int kFirstWord[4] = {0, 1, 5, 0};
constexpr int kWordStride[4] = {1, 5, 3, 7};

// The sine is of radians. Its absolute value stays below 1, so the product fits 32 bits, and the
// cast drops the fraction: step 0 gives 0xD76AA478.
std::array<uint32_t, kSteps> makeSineTable() {
    std::array<uint32_t, kSteps> table{};
    for (int step = 0; step < kSteps; ++step)
        table[step] = static_cast<uint32_t>(std::abs(std::sin(step + 1)) * 0x1p32);
    return table;
}

uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
    switch (round) {
        case 0: return (b & c) | (~b & d);
        case 1: return (d & b) | (~d & c);
        case 2: return b ^ c ^ d;
        default: return c ^ (b | ~d);
    }
}

void MD5Transform(State& state, const char* block) {
    static const auto kSines = makeSineTable();
    uint32_t words[16];
    std::memcpy(words, block, kBlockSize);

    auto [a, b, c, d] = state;
    for (int step = 0; step < kSteps; ++step) {
        const int round = step / 16;
        // The overall step can stand in for the step of the round, because 16 times the stride
        // vanishes in the remainder. Step 17 takes word (1 + 5 * 17) % 16 = 6.
        const uint32_t word = words[(kFirstWord[round] + kWordStride[round] * step) % 16];
        const uint32_t sum = a + mix(round, b, c, d) + kSines[step] + word;
        // The order matters: each variable is handed on before it is overwritten, and b still
        // holds its old value when the rotated sum is added.
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kShifts[round][step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

}  // namespace

void MD5Init(MD5_CTX& context) {
    // This restores the starting state of the member initializers, not zeros.
    context = {};
}

void MD5Update(std::string_view data, MD5_CTX& context) {
    for (const char byte : data) {
        // The byte count is both the total length and, modulo 64, the position in the block.
        context.block[context.byteCount % kBlockSize] = byte;
        if (++context.byteCount % kBlockSize == 0) MD5Transform(context.state, context.block.data());
    }
}

// The data is followed by a set bit, zeros up to the last eight bytes of a block, and its length in bits.
std::string MD5Final(MD5_CTX& context) {
    // Taken before the padding, which MD5Update counts as well.
    const uint64_t bitCount = context.byteCount * 8;
    // Three bytes of data get this byte, 52 zeros and the eight length bytes: 64 in all.
    MD5Update("\x80", context);
    while ((context.byteCount + sizeof bitCount) % kBlockSize != 0) MD5Update({"\0", 1}, context);
    // This completes a block, so the last transform has run before the state is read.
    MD5Update({reinterpret_cast<const char*>(&bitCount), sizeof bitCount}, context);
    std::string digest(reinterpret_cast<const char*>(context.state.data()), sizeof context.state);
    MD5Init(context);
    return digest;
}

std::string md5_hex(std::string_view data) {
    MD5_CTX context;
    MD5Update(data, context);
    return MD5Final(context);
}

std::string md5_str(std::string_view data) {
    return CharArrayToHexString(md5_hex(data));
}
