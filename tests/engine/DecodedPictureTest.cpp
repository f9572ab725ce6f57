// A picture read in stripes of rows: the same pixels as read whole, handed over in order across the stripes' seams,
// and each stripe let go once it has all gone.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/render/DecodedPicture.h"
#include "engine/storage/Files.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Checks Bitmap::decodeStripes and the DecodedPicture that takes over its stripes. Two tests write
// a PNG through the fixture and decode it again, one comparing the stripes with a whole decode,
// the other expecting an error from half a file. The third builds its stripes by hand, so that the
// rows handed over can be traced to the stripe they came from.
class DecodedPictureTest : public EngineTest {
protected:
    // Rows of their own colours and alphas, so that a row out of place or not multiplied by its alpha shows.
    std::string writePicture(int width, int height) {
        Bitmap bitmap(width, height);
        for (size_t at = 0; at < bitmap.pixels.size(); ++at) {
            // 7 and 251 share no factor, so 251 pixels in a row differ in red; alpha stays within
            // 5 to 255, so no pixel is fully clear.
            const auto value = static_cast<uint8_t>(at * 7 % 251);
            bitmap.pixels[at] = {value, static_cast<uint8_t>(at / width), 200, static_cast<uint8_t>(255 - value)};
        }
        // The name has to exist before it is looked up, as the result of find is dereferenced
        // unchecked.
        writeContent("striped.png", "");
        const std::string path = *Files::find("striped.png");
        bitmap.savePng(path);
        return path;
    }
};

TEST_F(DecodedPictureTest, StripesHoldTheFilesPixelsAsReadWhole) {
    const std::string path = writePicture(37, 10);
    std::string error;
    const std::optional<Bitmap> whole = Bitmap::decode(path, error);
    ASSERT_TRUE(whole.has_value()) << error;
    constexpr size_t kRow = 37 * sizeof(Pixel);
    for (const int rows : {1, 4, 10, 64}) {
        // The limit is one byte short of the wanted rows, so the count below holds only if a
        // stripe is rounded up to whole rows: for 4 rows that gives (10 + 3) / 4 = 3 stripes,
        // where rounding down to 3 rows would give 4.
        std::optional<std::vector<Bitmap>> stripes = Bitmap::decodeStripes(path, rows * kRow - 1, error);
        ASSERT_TRUE(stripes.has_value()) << error;
        EXPECT_EQ(stripes->size(), static_cast<size_t>((10 + rows - 1) / rows)) << rows << " rows a stripe";
        const DecodedPicture picture(std::move(*stripes), {});
        EXPECT_EQ(picture.height(), 10);
        EXPECT_EQ(picture.pixelsLeft(), whole->pixels) << rows << " rows a stripe";
    }
}

TEST_F(DecodedPictureTest, AFileThatBreaksOffIsNoPicture) {
    const std::string path = writePicture(64, 64);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    // The bytes were copied out first because opening with trunc empties the file; the temporary
    // stream closes at the end of this statement, so the decoder finds the half written out.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    std::string error;
    EXPECT_FALSE(Bitmap::decodeStripes(path, 1024, error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST_F(DecodedPictureTest, RowsGoInOrderAcrossTheSeamsAndEachStripeIsLetGoOnceAllOfItHasGone) {
    std::vector<Bitmap> stripes;
    for (const int height : {3, 3, 2}) {
        stripes.emplace_back(2, height);
        // Red holds the stripe's number, counted from 1 as the stripe is already in the vector.
        for (Pixel& pixel : stripes.back().pixels) pixel.r = static_cast<uint8_t>(stripes.size());
    }
    DecodedPicture picture(std::move(stripes), {});
    ASSERT_EQ(picture.bytes(), 8 * 2 * sizeof(Pixel));
    std::vector<std::tuple<int, int, int>> handed;  // First row, rows, the stripe's mark.
    // The mark is read during the call, since the stripe behind the pointer may be let go
    // afterwards.
    const auto take = [&handed](const Pixel* pixels, int top, int rows) { handed.emplace_back(top, rows, pixels->r); };
    picture.handOver(2, take);
    EXPECT_EQ(picture.bytes(), 8 * 2 * sizeof(Pixel)) << "a stripe went before all of it was handed over";
    // Row 2 finishes the first stripe and rows 3 and 4 come from the second, which stays whole in
    // memory: 5 rows held, 3 still to go.
    picture.handOver(3, take);
    EXPECT_EQ(picture.bytes(), 5 * 2 * sizeof(Pixel)) << "the first stripe was not let go";
    EXPECT_EQ(picture.rowsLeft(), 3);
    picture.handOver(100, take);
    EXPECT_EQ(picture.bytes(), 0u);
    EXPECT_EQ(picture.rowsLeft(), 0);
    // Three requests make five calls, as a run of rows is split at each seam; tops count from the
    // picture's first row, not the stripe's.
    EXPECT_THAT(handed, testing::ElementsAre(std::tuple(0, 2, 1), std::tuple(2, 1, 1), std::tuple(3, 2, 2),
                                             std::tuple(5, 1, 2), std::tuple(6, 2, 3)));
}

}  // namespace
