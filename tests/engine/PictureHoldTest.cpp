// Pictures that a screen holds: decoded on the worker, and kept while the hold lives however far the others outgrow
// the budget. Also: decoding on the worker and on the game's thread at once.
#include <chrono>
#include <limits>
#include <thread>

#include "StageTest.h"
#include "engine/render/PictureCache.h"
#include "engine/render/PictureHold.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UploadCost.h"
#include "engine/storage/Files.h"

namespace {

class PictureHoldTest : public StageTest {
protected:
    PictureHoldTest() { Director::instance().draw(); }

    // A picture of one colour, large enough that a few outgrow the budget of loaded pixels.
    std::string writePicture(int number, int width = 64, int height = 64) {
        const std::string name = "picture-" + std::to_string(number) + ".png";
        Bitmap bitmap(width, height);
        std::ranges::fill(bitmap.pixels, Pixel{static_cast<uint8_t>(number * 10), 0, 0, 255});
        writeContent(name, "");
        bitmap.savePng(*Files::find(name));
        return name;
    }

    static Texture& textureOf(const std::string& name) { return *Pictures::get(name)->texture; }
};

TEST_F(PictureHoldTest, HasTheWorkerDecodeThemAndKeepsThemLoadedUntilReleased) {
    const std::vector<std::string> names{writePicture(1), writePicture(2), writePicture(1)};
    {
        PictureHold hold = Pictures::hold(names);
        EXPECT_EQ(hold.size(), 2u) << "a picture named twice is held once";
        for (int tries = 0; tries < 1000 && PictureCache::isPending(*Files::find(names[1])); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GT(PictureCache::bytes(), 0u) << "nothing was decoded on the worker";
        for (const std::string& name : names) Pictures::preload(name);
        EXPECT_TRUE(textureOf(names[0]).isLoaded() && textureOf(names[1]).isLoaded());
        EXPECT_EQ(PictureCache::bytes(), 0u) << "decoded pixels still wait to be taken";

        Pictures::unload(names[0]);
        EXPECT_TRUE(textureOf(names[0]).isLoaded()) << "a held picture was freed";
        const PictureHold moved = std::move(hold);
        Pictures::unload(names[0]);
        EXPECT_TRUE(textureOf(names[0]).isLoaded()) << "moving the hold let go of it";
    }
    Pictures::unload(names[0]);
    EXPECT_FALSE(textureOf(names[0]).isLoaded());
}

TEST_F(PictureHoldTest, AnUnknownNameIsReportedAndTheRestHeld) {
    const std::string known = writePicture(1);
    PictureHold hold = Pictures::hold({known, "no-such-sheet.plist"});
    EXPECT_EQ(hold.size(), 1u);
    EXPECT_THAT(takeContentFaults(), ElementsAre(HasSubstr("no-such-sheet.plist")));
}

// The longest undrawn picture goes first when the loaded ones outgrow the budget, unless it is held.
TEST_F(PictureHoldTest, AHeldPictureIsNeverFreedToKeepWithinTheBudget) {
    constexpr int kPictures = 9, kWidth = 2048, kHeight = 1600;  // 12.5 MB each, 112 MB in all.
    std::vector<std::string> names;
    for (int number = 0; number < kPictures; ++number) names.push_back(writePicture(number, kWidth, kHeight));
    const PictureHold hold = Pictures::hold({names[0]});
    for (const std::string& name : names) {
        Node* sprite = m_scene->addAt(Sprite::create(name), {100, 100});
        Director::instance().draw();
        sprite->removeFromParent();
    }
    // Past the frames within which a drawn picture is never freed.
    for (int frame = 0; frame < 700; ++frame) Director::instance().draw();
    EXPECT_TRUE(textureOf(names[0]).isLoaded()) << "the held picture, drawn longest ago, was freed";
    EXPECT_FALSE(textureOf(names[1]).isLoaded()) << "the longest undrawn of the others was kept";
    EXPECT_TRUE(textureOf(names.back()).isLoaded());
    Pictures::unloadAllNotHeld();
    EXPECT_TRUE(textureOf(names[0]).isLoaded()) << "a held picture was freed with the rest";
    EXPECT_FALSE(textureOf(names.back()).isLoaded()) << "a picture that no hold keeps stayed loaded";
}

// Once the loaded ones outgrow the budget, what only the screen before drew goes first, however lately it was drawn.
TEST_F(PictureHoldTest, WhatOnlyTheScreenBeforeDrewIsFreedAtOnceToKeepWithinTheBudget) {
    constexpr int kPictures = 9, kWidth = 2048, kHeight = 1600;  // 12.5 MB each, 112 MB in all.
    std::vector<std::string> names;
    for (int number = 0; number < kPictures; ++number) names.push_back(writePicture(number, kWidth, kHeight));
    const auto drawOn = [](Scene* scene, const std::string& name) {
        Node* sprite = scene->addAt(Sprite::create(name), {100, 100});
        Director::instance().draw();
        sprite->removeFromParent();
    };
    for (int number = 0; number < 5; ++number) drawOn(m_scene, names[number]);
    const Ref<Scene> next = Scene::create();
    Director::instance().replaceScene(next);
    runFrame();
    for (int number = 5; number < kPictures; ++number) drawOn(next, names[number]);
    for (int frame = 0; frame < 10; ++frame) Director::instance().draw();
    EXPECT_FALSE(textureOf(names[0]).isLoaded()) << "the screen before's picture waited to be freed";
    EXPECT_FALSE(textureOf(names[1]).isLoaded());
    for (int number = 2; number < kPictures; ++number) {
        EXPECT_TRUE(textureOf(names[number]).isLoaded()) << "more was freed than the budget asks, " << names[number];
    }
}

// A screen that follows one lets the pictures that only the one before drew go a few at a time, the longest undrawn
// first, so many bytes or so much time of them, but never one that it holds or draws itself.
TEST_F(PictureHoldTest, WhatOnlyTheScreensBeforeDrewGoesSoMuchAtATime) {
    constexpr size_t kPictureBytes = 64 * 64 * sizeof(Pixel);
    std::vector<std::string> names;
    for (int number = 0; number < 7; ++number) names.push_back(writePicture(number));
    const auto drawOn = [](Scene* scene, const std::string& name) {
        Node* sprite = scene->addAt(Sprite::create(name), {100, 100});
        Director::instance().draw();
        sprite->removeFromParent();
    };
    for (int number = 0; number < 6; ++number) drawOn(m_scene, names[number]);
    const PictureHold hold = Pictures::hold({names[0]});
    const Ref<Scene> next = Scene::create();
    Director::instance().replaceScene(next);
    runFrame();
    drawOn(next, names[5]);
    drawOn(next, names[6]);

    EXPECT_TRUE(Pictures::screensBeforeLeft());
    EXPECT_TRUE(Pictures::unloadSomeOfScreensBefore(kPictureBytes + 1));
    const auto loaded = [&] {
        std::vector<bool> each;
        for (const std::string& name : names) each.push_back(textureOf(name).isLoaded());
        return each;
    };
    EXPECT_THAT(loaded(), ElementsAre(true, false, false, true, true, true, true)) << "not the two drawn longest ago";
    EXPECT_TRUE(Pictures::unloadSomeOfScreensBefore(4 * kPictureBytes, 0));
    EXPECT_THAT(loaded(), ElementsAre(true, false, false, false, true, true, true))
        << "not one picture alone once the time given has gone";
    EXPECT_TRUE(Pictures::screensBeforeLeft());
    EXPECT_FALSE(Pictures::unloadSomeOfScreensBefore(kPictureBytes));
    EXPECT_THAT(loaded(), ElementsAre(true, false, false, false, false, true, true))
        << "the held one, or one that the screen now shown drew, was freed";
    EXPECT_FALSE(Pictures::screensBeforeLeft()) << "the held one, or one drawn now, counted as the screens before's";
    EXPECT_FALSE(Pictures::unloadSomeOfScreensBefore(kPictureBytes));
}

// What a screen keeps of the screens before while the rest of theirs goes: the loaded ones alone, in either shade,
// and nothing asked of the worker for the others.
TEST_F(PictureHoldTest, AHoldOfTheLoadedOnesKeepsThemAndDecodesNothing) {
    const std::string loaded = writePicture(1), grey = writePicture(2), unloaded = writePicture(3);
    Pictures::preload(loaded);
    Pictures::get(grey)->grey()->preload();
    const PictureHold colours = Pictures::holdLoaded({loaded, grey, unloaded});
    const PictureHold greys = Pictures::holdGreyLoaded({loaded, grey, unloaded});
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(greys.size(), 1u);
    EXPECT_FALSE(textureOf(unloaded).isWarming() || textureOf(unloaded).isWarmed()) << "asked of the worker";
    Pictures::unloadAllNotHeld();
    EXPECT_TRUE(textureOf(loaded).isLoaded());
    EXPECT_TRUE(Pictures::get(grey)->grey()->isLoaded());
    EXPECT_FALSE(textureOf(grey).isLoaded());
}

// A screen loads what it may show before showing it, one picture a frame, in either shade, and only once the worker
// has decoded it: the game's thread decodes nothing itself.
TEST_F(PictureHoldTest, LoadsWhatTheWorkerDecodedAPictureAFrameInEitherShade) {
    const std::vector<std::string> names{writePicture(1), writePicture(2), writePicture(3)};
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    PictureHold hold = Pictures::hold({names[0], names[1]});
    hold.join(Pictures::holdGrey({names[2]}));
    ASSERT_EQ(hold.size(), 3u);
    const auto loaded = [&] {
        return textureOf(names[0]).isLoaded() + textureOf(names[1]).isLoaded() +
               Pictures::get(names[2])->grey()->isLoaded();
    };
    for (int frame = 0, before = 0; frame < 2000 && hold.loadNextDecoded(); ++frame, before = loaded()) {
        EXPECT_LE(loaded(), before + 1) << "more than one picture was loaded in a frame";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loaded(), 3);
    EXPECT_FALSE(textureOf(names[2]).isLoaded()) << "the grey twin's colours were loaded too";
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore);
}

// A large picture goes up over a few frames and counts as loaded only once all of it is in; its pixels and the part
// of it that holds ink are those of the same file loaded at once.
TEST_F(PictureHoldTest, ALargePictureIsLoadedOverAFewFramesAsIfAtOnce) {
    constexpr int kWidth = 1024, kHeight = 2050;  // 8 MB, and rows that do not end on a whole square of the ink map.
    Bitmap bitmap(kWidth, kHeight);
    bitmap.pixels[static_cast<size_t>(kHeight - 1) * kWidth + 700] = Pixel{255, 255, 255, 255};
    bitmap.pixels[static_cast<size_t>(10) * kWidth + 3] = Pixel{0, 0, 255, 128};
    for (const char* name : {"large.png", "large-at-once.png"}) {
        writeContent(name, "");
        bitmap.savePng(*Files::find(name));
    }
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    PictureHold hold = Pictures::hold({"large.png"});
    Texture& striped = textureOf("large.png");
    int uploads = 0;
    for (int frame = 0; frame < 2000 && hold.loadNextDecoded(); ++frame) {
        uploads += striped.isArriving() || striped.isLoaded();
        EXPECT_FALSE(striped.isArriving() && striped.isLoaded()) << "counted as loaded before all of it was in";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(striped.isLoaded());
    EXPECT_GE(uploads, 2) << "loaded in one frame";
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore);

    Pictures::preload("large-at-once.png");
    Texture& whole = textureOf("large-at-once.png");
    for (const Rect source : {Rect{0, 0, kWidth, kHeight}, Rect{600, 1900, 200, 150}, Rect{0, 0, 64, 64}}) {
        const std::optional<Rect> inked = striped.inkedPart(source), expected = whole.inkedPart(source);
        ASSERT_TRUE(inked && expected);
        EXPECT_TRUE(inked->x == expected->x && inked->y == expected->y && inked->width == expected->width &&
                    inked->height == expected->height);
    }
    const auto drawn = [&](std::string_view name) {
        Node* sprite = m_scene->addAt(Sprite::create(name), {568, 320});
        sprite->setScale(0.3f);
        const Bitmap frame =
            Renderer::instance().capture(Bitmap(1136, 640), [&] { sprite->visit(Renderer::instance(), {}); });
        sprite->removeFromParent();
        return frame.pixels;
    };
    EXPECT_EQ(drawn("large.png"), drawn("large-at-once.png"));
}

// As many pieces as the time given allows go up at once, as UploadCost expects them to take; a picture is begun only
// while what is left would make and fill it, so that a frame never takes much more than it was given.
TEST_F(PictureHoldTest, LoadsPiecesWithinTheTimeGivenAndBeginsAPictureOnlyWhileItFits) {
    const std::vector<std::string> names{writePicture(1, 1024, 1024), writePicture(2, 1024, 1024)};  // 4 MB each.
    PictureHold hold = Pictures::hold(names);
    hold.waitForDecoding();
    // 4 ms to make each and 1 to fill it, whatever they take on this machine.
    const auto expectMsAMb = [] { UploadCost::reset(1, 0.25, false); };
    expectMsAMb();
    // 5 ms for the first: 1 ms left, less than making the second takes.
    EXPECT_TRUE(hold.loadDecoded(6));
    EXPECT_TRUE(textureOf(names[0]).isLoaded()) << "filling was expected to take as long as making";
    EXPECT_FALSE(textureOf(names[1]).isLoaded() || textureOf(names[1]).isMade())
        << "begun with less left than making it takes";
    expectMsAMb();
    EXPECT_TRUE(hold.loadDecoded(6));
    EXPECT_TRUE(textureOf(names[1]).isLoaded());
    EXPECT_FALSE(hold.loadDecoded(6)) << "more to load once all were in";
}

// Storage made ahead, before the pixels are decoded, leaves the frame that fills it only the filling: two pictures go
// up in a frame that would have made and filled only one.
TEST_F(PictureHoldTest, StorageMadeAheadLeavesOnlyTheFillingToTheNextFrame) {
    const std::vector<std::string> names{writePicture(1, 1024, 1024), writePicture(2, 1024, 1024),
                                         writePicture(3, 64, 64)};
    PictureHold hold = Pictures::hold(names);
    UploadCost::reset(1, 0.25, false);
    hold.makeAhead(4.5);
    EXPECT_TRUE(textureOf(names[0]).isMade());
    EXPECT_FALSE(textureOf(names[1]).isMade()) << "made beyond the time given";
    EXPECT_TRUE(textureOf(names[2]).isMade()) << "a later picture that fits was passed over";
    EXPECT_FALSE(textureOf(names[0]).isLoaded()) << "made counted as loaded";

    hold.waitForDecoding();
    UploadCost::reset(1, 0.25, false);
    // 1 ms to fill the first, 5 to make and fill the second, a little for the third.
    EXPECT_TRUE(hold.loadDecoded(6.5));
    EXPECT_TRUE(textureOf(names[0]).isLoaded() && textureOf(names[1]).isLoaded() && textureOf(names[2]).isLoaded());
    EXPECT_FALSE(textureOf(names[0]).isMade());
}

// A picture made ahead and drawn before the worker's pixels were taken fills its storage then, and one let go before it
// was filled frees it.
TEST_F(PictureHoldTest, StorageMadeAheadIsFilledByADrawOrFreed) {
    const std::vector<std::string> names{writePicture(1), writePicture(2)};
    PictureHold hold = Pictures::hold(names);
    UploadCost::reset(1, 0.25, false);
    hold.makeAhead(10);
    Pictures::preload(names[0]);
    EXPECT_TRUE(textureOf(names[0]).isLoaded());
    EXPECT_FALSE(textureOf(names[0]).isMade());
    const Bitmap drawn = Renderer::instance().capture(Bitmap(64, 64), [&] {
        Node* sprite = m_scene->addAt(Sprite::create(names[0]), {32, 32});
        sprite->visit(Renderer::instance(), {});
        sprite->removeFromParent();
    });
    EXPECT_EQ(drawn.pixels[32 * 64 + 32].r, 10) << "the storage made ahead was not filled with the picture";

    textureOf(names[1]).unload();
    EXPECT_FALSE(textureOf(names[1]).isMade() || textureOf(names[1]).isLoaded());
}

// What making and filling cost is learnt from what they took, the latest the most.
TEST_F(PictureHoldTest, TheExpectedCostFollowsWhatWasMeasured) {
    UploadCost::reset(0.5, 0.5);
    EXPECT_DOUBLE_EQ(UploadCost::makingMs(2 << 20), 1);
    for (int times = 0; times < 100; ++times) UploadCost::made(1 << 20, 2);
    EXPECT_NEAR(UploadCost::makingMsPerMb(), 2, 0.05) << "measured making left unheard";
    EXPECT_DOUBLE_EQ(UploadCost::fillingMsPerMb(), 0.5) << "making counted as filling";
    UploadCost::filled(1 << 20, 4.5);
    EXPECT_GT(UploadCost::fillingMsPerMb(), 0.6);
    EXPECT_LT(UploadCost::fillingMsPerMb(), 4.5) << "one measurement wiped out all before it";
    EXPECT_EQ(UploadCost::bytesFilledWithin(std::numeric_limits<double>::infinity()) > (1u << 30), true);
}

// What a tree draws counts what its particle systems show before any particle is out, as a hidden node's pictures
// count: the pictures that a dialog's sparkles will show are held, and waited for, with the rest of the dialog's.
TEST_F(PictureHoldTest, WhatATreeDrawsCountsItsParticlesBeforeAnyIsOut) {
    const std::string spark = writePicture(5, 8, 8), sprite = writePicture(6);
    writeContent("sparks.plist", "<plist><dict><key>picture</key><string>" + spark +
                                     "</string><key>rate</key><string>10</string></dict></plist>");
    Node* root = Node::create();
    root->addChild(Sprite::create(sprite));
    Node* hidden = root->addAt(Node::create(), {});
    hidden->setVisible(false);
    ParticleSystem* sparks = ParticleSystem::create("sparks.plist");
    hidden->addChild(sparks);
    ASSERT_EQ(sparks->particleCount(), 0u);
    EXPECT_THAT(Pictures::filesDrawnBy(*root), testing::UnorderedElementsAre(&textureOf(sprite), &textureOf(spark)));
    EXPECT_FALSE(textureOf(spark).isLoaded()) << "asked what it draws, it loaded a picture";
}

// Parts of a file asked for together are cut from it by the worker, each in its shade, and the caller cuts the same:
// a part at an edge, a part of a pixel, the whole file as a part, and one reaching beyond the file, which is cut to it.
TEST_F(PictureHoldTest, PartsOfAFileAreItsPixelsThere) {
    Bitmap bitmap(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) bitmap.at(x, y) = Pixel{uint8_t(x * 4), uint8_t(y * 4), uint8_t(255 - x), 255};
    }
    writeContent("gradient.png", "");
    const std::string path = *Files::find("gradient.png");
    bitmap.savePng(path);
    const std::optional<Bitmap> whole = Bitmap::load(path);
    ASSERT_TRUE(whole);
    const std::vector<PixelBox> parts{{0, 0, 8, 8}, {60, 50, 4, 14}, {10, 20, 1, 1}, {0, 0, 64, 64}, {56, 60, 20, 20}};
    for (const PixelBox& part : parts) PictureCache::warm(path, {Shade::Grey, part});
    std::string error;
    const std::optional<std::vector<Bitmap>> cut = Bitmap::decodeParts(path, parts, error);
    ASSERT_TRUE(cut) << error;
    for (size_t index = 0; index < parts.size(); ++index) {
        const PixelBox& part = parts[index];
        Bitmap expected = whole->cut(part);
        EXPECT_EQ(expected.width, std::min(part.width, 64 - part.x)) << index;
        EXPECT_EQ((*cut)[index].pixels, expected.pixels) << "part " << index << " read by the caller";
        expected.makeGrey();
        PictureCache::waitFor(path, {Shade::Grey, part});
        const std::optional<DecodedPicture> decoded = PictureCache::take(path, {Shade::Grey, part});
        ASSERT_TRUE(decoded) << index;
        EXPECT_EQ(decoded->bitmap.pixels, expected.pixels) << "part " << index << " cut by the worker";
    }
}

// The grey twin of a file is decoded apart from its colours, and each is handed to the one that asks for it.
TEST_F(PictureHoldTest, TheWorkerMakesGreyPixelsApartFromTheColours) {
    Bitmap bitmap(8, 8);
    std::ranges::fill(bitmap.pixels, Pixel{200, 40, 10, 255});
    writeContent("colours.png", "");
    const std::string path = *Files::find("colours.png");
    bitmap.savePng(path);
    PictureCache::warm(path, Shade::Grey);
    for (int tries = 0; tries < 1000 && PictureCache::isPending(path, Shade::Grey); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(PictureCache::take(path).has_value()) << "the colours were taken from the grey twin";
    std::optional<Bitmap> expected = Bitmap::load(path);
    expected->makeGrey();
    const std::optional<DecodedPicture> grey = PictureCache::take(path, Shade::Grey);
    ASSERT_TRUE(grey.has_value());
    EXPECT_EQ(grey->bitmap.pixels, expected->pixels);
    EXPECT_NE(grey->bitmap.pixels.front(), bitmap.pixels.front());
}

// A screen that holds more than the cache's budget (a table's loading holds some 140 MB) has them decoded as it takes
// them, not all at once beside what it has loaded: the worker begins no more while the decoded pixels that wait come
// to the budget, but for a file that someone waits for.
TEST_F(PictureHoldTest, TheWorkerDecodesAheadOnlyWithinItsBudgetButForWhatIsWaitedFor) {
    constexpr int kPictures = 40, kSide = 724;  // 2 MB each, 80 MB in all.
    constexpr size_t kBudget = 32 << 20, kPicture = sizeof(Pixel) * kSide * kSide;
    std::vector<std::string> paths;
    for (int number = 0; number < kPictures; ++number) {
        paths.push_back(*Files::find(writePicture(number, kSide, kSide)));
        PictureCache::warm(paths.back(), Shade::Colour, kPicture);
    }
    const auto decoded = [&] {
        return std::ranges::count_if(paths, [](auto& path) { return PictureCache::isDecoded(path); });
    };
    for (int tries = 0; tries < 6000 && PictureCache::bytes() + kPicture <= kBudget; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LE(PictureCache::bytes(), kBudget) << decoded() << " of " << kPictures << " were decoded";
    EXPECT_TRUE(PictureCache::isPending(paths.back())) << "the last was decoded beyond the budget";

    PictureCache::waitFor(paths.back());
    EXPECT_TRUE(PictureCache::isDecoded(paths.back())) << "one waited for was held back by the budget";
    PictureCache::hasten(paths[kPictures - 2]);
    for (int tries = 0; tries < 6000 && !PictureCache::isDecoded(paths[kPictures - 2]); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(PictureCache::isDecoded(paths[kPictures - 2])) << "one hastened was held back by the budget";

    // As they are taken in turn, the rest are decoded: none is left to the caller.
    for (int number = 0; number < kPictures; ++number) {
        for (int tries = 0; tries < 6000 && !PictureCache::isDecoded(paths[number]); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::optional<DecodedPicture> decoded = PictureCache::take(paths[number]);
        ASSERT_TRUE(decoded.has_value()) << paths[number];
        EXPECT_EQ(decoded->bitmap.pixels.front().r, static_cast<uint8_t>(number * 10));
        EXPECT_LE(PictureCache::bytes(), kBudget + 2 * kPicture) << "beyond the budget but for the two waited for";
    }
}

// Both threads read pictures through SDL at once; each gets its own file's pixels.
TEST_F(PictureHoldTest, DecodingOnTheWorkerAndTheGameThreadAtOnceGivesEachFilesPixels) {
    constexpr int kPictures = 24;
    std::vector<std::string> paths;
    for (int number = 0; number < kPictures; ++number) paths.push_back(*Files::find(writePicture(number, 256, 256)));
    for (const std::string& path : paths) PictureCache::warm(path);
    for (int number = kPictures - 1; number >= 0; --number) {
        const std::optional<Bitmap> own = Bitmap::load(paths[number]);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->pixels.front().r, number * 10);
    }
    for (int number = 0; number < kPictures; ++number) {
        const std::optional<DecodedPicture> warmed = PictureCache::take(paths[number]);
        if (warmed) {
            EXPECT_EQ(warmed->bitmap.pixels.back().r, number * 10);
        }
    }
}

}  // namespace
