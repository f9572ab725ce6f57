#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/FontFile.h"

using namespace engine;

namespace {

// A file of ten blocks of 64 bytes and 17 more, read through a reader that keeps three blocks: read after read, the
// bytes must be the file's, whether their blocks are kept, read anew after being dropped, or cut short by the end.
TEST(FontFileTest, ReadsTheFilesBytesWhereverTheBlocksAre) {
    constexpr size_t kBlock = 64, kSize = 10 * kBlock + 17;
    std::vector<uint8_t> bytes(kSize);
    for (size_t i = 0; i < kSize; ++i) bytes[i] = static_cast<uint8_t>(i * 167 + i / 251);
    const std::string path = testing::TempDir() + "font-file-test.bin";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, kSize, out), kSize);
    std::fclose(out);

    const auto file = BlockFile::open(path, kBlock, 3);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size(), static_cast<int64_t>(kSize));

    struct Case {
        int64_t offset;
        size_t count;
    };
    const std::vector<Case> cases{
        {0, 10},     // within the first block
        {60, 10},    // across two
        {128, 64},   // one block exactly
        {5, 400},    // more blocks than are kept, in one read
        {62, 3},     // a block that that read dropped
        {640, 100},  // the end cuts it short
        {600, 57},   // up to the last byte
        {657, 5},    // at the end: nothing
        {900, 5},    // past the end: nothing
        {-3, 10},    // before the start: nothing
        {0, kSize},  // the whole file
    };
    for (const bool backwards : {false, true}) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[backwards ? cases.size() - 1 - i : i];
            const int64_t first = std::max<int64_t>(c.offset, 0);
            const size_t expected =
                c.offset < 0 || first >= static_cast<int64_t>(kSize) ? 0 : std::min(c.count, kSize - first);
            std::vector<uint8_t> read(c.count, 0xEE);
            ASSERT_EQ(file->read(c.offset, read.data(), c.count), expected) << c.offset << " + " << c.count;
            read.resize(expected);
            EXPECT_EQ(read, std::vector<uint8_t>(bytes.begin() + first, bytes.begin() + first + expected))
                << c.offset << " + " << c.count;
        }
    }
    std::remove(path.c_str());
}

TEST(FontFileTest, AMissingFileIsNone) {
    EXPECT_EQ(BlockFile::open(testing::TempDir() + "no-such-font.ttf"), nullptr);
}

}  // namespace
