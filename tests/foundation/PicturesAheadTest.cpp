// What a tap may open next is decoded on the worker ahead of the tap, hidden parts of its layout included, without
// being loaded or held; what was never shown goes unused when it is forgotten, and what a dialog shows stays.
#include "StageTest.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/PictureBudget.h"
#include "foundation/dialog/PicturesAhead.h"

using namespace engine;

namespace {

class PicturesAheadTest : public StageTest {
protected:
    PicturesAheadTest() {
        for (const char* name : {"ahead.png", "hidden.png"}) {
            Bitmap bitmap(256, 256);
            std::ranges::fill(bitmap.pixels, Pixel{20, 90, 160, 255});
            writeContent(name, "");
            bitmap.savePng(*Files::find(name));
        }
        writeContent("Ahead.json", R"({"size": [400, 300], "children": [
            {"picture": "ahead.png", "at": [100, 100]},
            {"name": "Tab", "visible": false, "children": [{"picture": "hidden.png"}]}]})");
        Director::instance().draw();
        DialogPictures::setActive(true);
    }

    static Texture& texture(std::string_view name) { return *Pictures::get(name)->texture; }
};

TEST_F(PicturesAheadTest, ALayoutsPicturesAreDecodedAheadAndForgottenUnlessShown) {
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    PicturesAhead ahead;
    ahead.askForLayout("Ahead.json");
    ASSERT_EQ(ahead.asked().size(), 2u) << "the hidden tab's picture was not asked for";
    for (const char* name : {"ahead.png", "hidden.png"}) {
        SCOPED_TRACE(name);
        texture(name).waitForWarming();
        EXPECT_TRUE(texture(name).isWarmed()) << "not decoded ahead";
        EXPECT_FALSE(texture(name).isLoaded() || texture(name).isHeld()) << "loaded or held before it was shown";
    }
    // One of them shown meanwhile: it is loaded from what the worker decoded, and it stays when the rest is let go.
    PictureHold shown = Pictures::hold({"ahead.png"});
    for (int frames = 0; frames < 20 && shown.loadDecoded(100); ++frames) {
    }
    EXPECT_TRUE(texture("ahead.png").isLoaded());
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore) << "the game's thread decoded a picture itself";
    ahead.forget();
    EXPECT_TRUE(texture("ahead.png").isLoaded()) << "what was shown went with the rest";
    EXPECT_FALSE(texture("hidden.png").isWarmed() || texture("hidden.png").isWarming())
        << "what was never shown stayed decoded";
    EXPECT_TRUE(ahead.asked().empty());
}

// Once the taps that come next change, what the asks before decoded gives way to what is asked now, the last asked
// first, rather than the nearest tap's sheet going undecoded behind a farther one's.
TEST_F(PicturesAheadTest, WhatWasAskedForEarlierGivesWayToTheNextTaps) {
    constexpr int kSide = 1024;
    constexpr size_t kFit = PictureBudget::kBytes / (size_t{4} * kSide * kSide);
    std::vector<Texture*> sheets;
    for (size_t sheet = 0; sheet <= kFit; ++sheet) {
        const std::string name = "sheet" + std::to_string(sheet) + ".png";
        Bitmap bitmap(kSide, kSide);
        std::ranges::fill(bitmap.pixels, Pixel{static_cast<uint8_t>(sheet * 20), 90, 30, 255});
        writeContent(name, "");
        bitmap.savePng(*Files::find(name));
        sheets.push_back(&texture(name));
    }
    const auto decoding = [](const Texture* sheet) { return sheet->isWarming() || sheet->isWarmed(); };
    PicturesAhead ahead;
    ahead.ask({sheets.begin(), sheets.end() - 1});
    ASSERT_EQ(ahead.asked().size(), kFit);
    // Without a new start the budget is full.
    ahead.ask({sheets.back()});
    EXPECT_FALSE(decoding(sheets.back()));

    ahead.startOver();
    ahead.ask({sheets.back(), sheets.front()});
    for (const Texture* asked : ahead.asked()) asked->waitForWarming();
    EXPECT_TRUE(sheets.back()->isWarmed()) << "the next tap's sheet was not decoded ahead";
    EXPECT_TRUE(sheets.front()->isWarmed()) << "what was asked for again went";
    EXPECT_FALSE(decoding(sheets[kFit - 1])) << "the last asked before did not go first";
    EXPECT_TRUE(sheets[kFit - 2]->isWarmed()) << "more went than the new sheet needed";
    EXPECT_LE(PictureBudget::used(), PictureBudget::kBytes);
    ahead.forget();
}

}  // namespace
