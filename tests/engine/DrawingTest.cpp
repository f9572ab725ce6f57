#include <chrono>
#include <filesystem>
#include <thread>

#include "Replay.h"
#include "StageTest.h"
#include "engine/render/FontFaces.h"
#include "engine/render/Glyphs.h"
#include "engine/render/LetterWorker.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UploadCost.h"
#include "engine/storage/Files.h"

namespace {

constexpr Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kDark{0, 0, 0, 255};

MATCHER_P(IsAbout, wanted, "") {
    return std::abs(arg.r - wanted.r) + std::abs(arg.g - wanted.g) + std::abs(arg.b - wanted.b) <= 6;
}

class DrawingTest : public StageTest {
protected:
    // 100 square: red above, blue below.
    DrawingTest() {
        Bitmap flag(100, 100);
        for (size_t i = 0; i < flag.pixels.size(); ++i) flag.pixels[i] = i < flag.pixels.size() / 2 ? kRed : kBlue;
        writeContent("flag.png", "");
        flag.savePng(*Files::find("flag.png"));
    }

    // A panel that clips its flag, a red field with a flag-shaped hole, and a quarter of a flag as a pie.
    void addCuts() {
        show(
            R"({"size": [50, 50], "at": [400, 0], "clip": true, "children": [{"picture": "flag.png", "at": [50, 50]}]})");
        auto* hole = Sprite::create("flag.png");
        hole->setPosition({100, 300});
        m_scene->addAt(ClippingNode::create(hole, true), {})
            ->addAt(ColorLayer::create({255, 0, 0}, 255, {300, 200}), {0, 200});
        m_scene->addAt(ProgressTimer::create("flag.png"), {650, 50})->setPercent(25);
    }

    static Bitmap frame() {
        Director::instance().draw();
        return Renderer::instance().readFrame();
    }
};

TEST_F(DrawingTest, SpritesStandUprightBlendAndShareOneDrawCall) {
    m_scene->addAt(Sprite::create("flag.png"), {50, 50})->setOpacity(254);
    Sprite* light = m_scene->addAt(Sprite::create("flag.png"), {100, 50});
    light->setFlipY(true);
    light->setAdditive(true);
    Node* faded = m_scene->addAt(Node::create(), {300, 50});
    faded->setOpacity(128);
    faded->addAt(Sprite::create("flag.png"), {})->setRotation(90);

    const Bitmap picture = frame();
    EXPECT_THAT(picture.at(10, 90), IsAbout(kRed));
    EXPECT_THAT(picture.at(10, 10), IsAbout(kBlue));
    EXPECT_THAT(picture.at(75, 90), IsAbout(Pixel{255, 0, 255}));
    EXPECT_THAT(picture.at(340, 50), IsAbout(Pixel{128, 0, 0}));
    EXPECT_EQ(Renderer::instance().drawCalls(), 1);
}

TEST_F(DrawingTest, PicturesOfTwoFilesTakingTurnsShareACallEachUnlessTheyOverlap) {
    Bitmap green(100, 100);
    std::ranges::fill(green.pixels, Pixel{0, 255, 0, 255});
    writeContent("green.png", "");
    green.savePng(*Files::find("green.png"));
    for (const float x : {100, 300, 500, 700})
        m_scene->addAt(Sprite::create(x == 300 || x == 700 ? "green.png" : "flag.png"), {x, 100});
    // Each over the one before.
    m_scene->addAt(Sprite::create("flag.png"), {100, 400});
    m_scene->addAt(Sprite::create("green.png"), {150, 400});
    m_scene->addAt(Sprite::create("flag.png"), {200, 400});

    const Bitmap picture = frame();
    EXPECT_THAT(picture.at(300, 120), IsAbout(Pixel{0, 255, 0}));
    EXPECT_THAT(picture.at(500, 120), IsAbout(kRed));
    EXPECT_THAT(picture.at(75, 420), IsAbout(kRed));
    EXPECT_THAT(picture.at(125, 420), IsAbout(Pixel{0, 255, 0}));
    EXPECT_THAT(picture.at(175, 420), IsAbout(kRed));
    EXPECT_THAT(picture.at(175, 380), IsAbout(kBlue));
    EXPECT_EQ(Renderer::instance().drawCalls(), 3);
}

TEST_F(DrawingTest, OnlyThePartOfAPictureThatIsNotClearIsDrawnAndItLooksTheSame) {
    // A soft-edged block in the upper right of a clear square, and a square that is all clear.
    Bitmap ink(100, 100), clear(40, 40);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const auto alpha = static_cast<uint8_t>(std::min({x, y, 29 - x, 29 - y, 6}) * 255 / 6);
            ink.at(60 + x, 60 + y) = {alpha, static_cast<uint8_t>(alpha / 2), 0, alpha};
        }
    }
    writeContent("ink.png", "");
    ink.savePng(*Files::find("ink.png"));
    writeContent("clear.png", "");
    clear.savePng(*Files::find("clear.png"));
    const auto add = [this](Point at) { return m_scene->addAt(Sprite::create("ink.png"), at); };
    add({100, 100});
    add({300, 100})->setFlipX(true);
    add({500, 100})->setFlipY(true);
    Sprite* turned = add({700, 150});
    turned->setRotation(30);
    turned->setScale(1.7f);
    turned->setAdditive(true);
    Sprite* both = add({950, 150});
    both->setFlipX(true);
    both->setFlipY(true);
    both->setOpacity(128);
    m_scene->addAt(Sprite::create("clear.png"), {100, 400});

    const Picture& picture = *Pictures::get("ink.png");
    frame();
    picture.inked = picture.source;
    const Bitmap whole = frame();
    picture.inked.reset();
    const Bitmap inkedPart = frame();

    ASSERT_TRUE(picture.inked.has_value());
    EXPECT_LT(picture.inked->width * picture.inked->height, 40 * 40);
    EXPECT_EQ(Pictures::get("clear.png")->inked->width, 0);
    int differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) {
        const Pixel a = whole.pixels[i], b = inkedPart.pixels[i];
        EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 3) << i % whole.width;
        differing += a != b;
    }
    EXPECT_LT(differing, 50);
    EXPECT_THAT(inkedPart.at(125, 125), IsAbout(Pixel{255, 127, 0}));
    EXPECT_THAT(inkedPart.at(275, 125), IsAbout(Pixel{255, 127, 0}));
    EXPECT_THAT(inkedPart.at(525, 75), IsAbout(Pixel{255, 127, 0}));
}

TEST_F(DrawingTest, PanelsStencilsAndPiesCutTheirContent) {
    addCuts();

    const Bitmap picture = frame();
    const std::tuple<int, int, Pixel> probes[] = {{440, 40, kBlue},  {460, 40, kDark}, {440, 60, kDark},
                                                  {100, 300, kDark}, {200, 300, kRed}, {675, 75, kRed},
                                                  {625, 75, kDark},  {675, 25, kDark}};
    for (const auto& [x, y, wanted] : probes) EXPECT_THAT(picture.at(x, y), IsAbout(wanted)) << x << "," << y;
}

TEST_F(DrawingTest, WarmedPixelsAreTheFilesAndAreHandedOverOnce) {
    Pictures::warm({"flag.png", "no-such-sheet.plist", "no-such-picture.png"});
    const std::string path = *Files::find("flag.png");
    // A picture asked for before the worker reaches it is rightly left to the asker, so let the worker get there.
    for (int tries = 0; tries < 1000 && PictureCache::bytes() == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::optional<DecodedPicture> warmed = PictureCache::take(path);
    ASSERT_TRUE(warmed.has_value());
    EXPECT_EQ(warmed->bitmap.pixels, Bitmap::load(path)->pixels);
    EXPECT_FALSE(PictureCache::take(path).has_value());

    Pictures::warm({"flag.png"});
    Pictures::forgetWarmed();
    EXPECT_FALSE(PictureCache::take(path).has_value());
    EXPECT_EQ(PictureCache::bytes(), 0u);

    // One file forgotten, whether it was queued, under way or decoded by then, is not kept; warmed again, it is.
    for (const bool again : {false, true}) {
        Pictures::warm({"flag.png"});
        PictureCache::forget(path);
        if (again) Pictures::warm({"flag.png"});
        PictureCache::waitFor(path);
        EXPECT_EQ(PictureCache::take(path).has_value(), again);
        EXPECT_EQ(PictureCache::bytes(), 0u);
    }

    Pictures::warm({"flag.png"});
    m_scene->addAt(Sprite::create("flag.png"), {50, 50});
    const Bitmap picture = frame();
    EXPECT_THAT(picture.at(10, 90), IsAbout(kRed));
    EXPECT_THAT(picture.at(10, 10), IsAbout(kBlue));
    EXPECT_EQ(PictureCache::bytes(), 0u) << "the drawn picture's pixels are still held";
}

// The lobby clears what it had the worker decode as it goes, and the loading that follows asks for some of the same
// sheets at once: one whose decoding the lobby had begun must still come, not be thrown away with the lobby's.
TEST_F(DrawingTest, APictureAskedForAgainAfterAClearingComesEvenIfItsDecodingHadBegun) {
    // Noise, so that its decoding takes long enough to be under way when the clearing comes.
    Bitmap noise(1500, 1500);
    uint32_t seed = 1;
    for (Pixel& pixel : noise.pixels) {
        seed = seed * 1664525 + 1013904223;
        pixel = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                 255};
    }
    writeContent("noise.png", "");
    const std::string path = *Files::find("noise.png");
    noise.savePng(path);
    for (int round = 0; round < 3; ++round) {
        Pictures::warm({"noise.png"});
        // Long enough for an idle worker to begin it; on a busy machine it may still be queued, which is cleared.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Pictures::forgetWarmed();
        Pictures::warm({"noise.png"});
        PictureCache::waitFor(path);
        EXPECT_TRUE(PictureCache::take(path).has_value()) << "round " << round;
    }
}

// A grey button that can be pressed now: the frame does not decode its sheet itself, the picture stays grey until the
// worker has, and is in colour from then on.
TEST_F(DrawingTest, APictureTurnedBackToColourWaitsInGreyForTheWorker) {
    Image* button = m_scene->addAt(Image::create("flag.png"), {50, 50});
    button->setBright(false);
    Texture* grey = Pictures::get("flag.png")->grey();
    frame();
    grey->waitForWarming();
    frame();
    ASSERT_TRUE(grey->isLoaded());
    Texture* colour = Pictures::get("flag.png")->texture;
    colour->unload();
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    button->setBright(true);
    const Bitmap waiting = frame();
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore) << "the frame decoded the sheet itself";
    if (!colour->isLoaded()) {
        const Pixel shown = waiting.at(10, 90);
        EXPECT_TRUE(shown.r == shown.g && shown.g == shown.b && shown.r > 0) << int{shown.r} << "," << int{shown.g};
    }
    colour->waitForWarming();
    EXPECT_THAT(frame().at(10, 90), IsAbout(kRed));
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore);
}

// A picture of a sheet drawn grey shows its own part of the sheet and nothing of its neighbour's, at its size and
// stretched by its slices alike; its grey look holds only that part.
TEST_F(DrawingTest, APictureOfASheetDrawnGreyShowsItsOwnPart) {
    Bitmap sheet(200, 100);  // The flag on the left, green on the right.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) sheet.at(x, y) = x >= 100 ? Pixel{0, 255, 0, 255} : y >= 50 ? kRed : kBlue;
    }
    writeContent("sheet.png", "");
    sheet.savePng(*Files::find("sheet.png"));
    writeContent("sheet.plist",
                 "<plist><dict><key>frames</key><dict><key>left</key><string>sheet.png 0 0 100 100</string>"
                 "<key>right</key><string>sheet.png 100 0 100 100 10 10 10 10</string></dict></dict></plist>");
    Pictures::unload("sheet.plist");  // Reads its frames.
    m_scene->addAt(Image::create("left"), {50, 50})->setBright(false);
    m_scene->addAt(Image::create("right"), {250, 50})->setBright(false);
    Image* stretched = m_scene->addAt(Image::create("right"), {500, 50});
    stretched->setSize({300, 60});
    stretched->setBright(false);
    frame();
    for (const char* name : {"left", "right"}) {
        const Picture& picture = *Pictures::get(name);
        picture.grey()->waitForWarming();
        EXPECT_EQ(Size(picture.grey()->width(), picture.grey()->height()), picture.size()) << name;
    }
    const Bitmap shown = frame();
    const Pixel greyRed{69, 69, 69, 255}, greyBlue{34, 34, 34, 255}, greyGreen{124, 124, 124, 255};
    const std::vector<std::tuple<int, int, Pixel>> probes{
        {2, 98, greyRed},     {50, 55, greyRed},    {2, 2, greyBlue},     {98, 45, greyBlue},   {201, 1, greyGreen},
        {298, 98, greyGreen}, {250, 50, greyGreen}, {351, 21, greyGreen}, {500, 50, greyGreen}, {648, 78, greyGreen}};
    for (const auto& [x, y, wanted] : probes) EXPECT_THAT(shown.at(x, y), IsAbout(wanted)) << x << "," << y;
}

// A used button turns grey: the frame does not decode the grey sheet itself, the picture stays in colour until the
// worker has, and is grey from then on.
TEST_F(DrawingTest, APictureTurnedGreyWaitsInColourForTheWorker) {
    Image* button = m_scene->addAt(Image::create("flag.png"), {50, 50});
    EXPECT_THAT(frame().at(10, 90), IsAbout(kRed));
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    button->setBright(false);
    Texture* grey = Pictures::get("flag.png")->grey();
    const Bitmap waiting = frame();
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore) << "the frame decoded the grey sheet itself";
    // Unless the worker was done by the time it was drawn.
    if (!grey->isLoaded()) {
        EXPECT_THAT(waiting.at(10, 90), IsAbout(kRed));
    }
    grey->waitForWarming();
    const Pixel shown = frame().at(10, 90);
    EXPECT_TRUE(grey->isLoaded());
    EXPECT_TRUE(shown.r == shown.g && shown.g == shown.b && shown.r > 0) << int{shown.r} << "," << int{shown.g};
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore);

    button->setBright(true);
    EXPECT_THAT(frame().at(10, 90), IsAbout(kRed));
}

// Each colour comes out multiplied by its alpha, whatever the alpha; a file cut short is reported, not half read.
TEST_F(DrawingTest, AFilesPixelsComeOutMultipliedByTheirAlphaAndACutFileIsReported) {
    Bitmap written(256, 4);
    for (int x = 0; x < written.width; ++x) {
        for (int y = 0; y < written.height; ++y) {
            written.at(x, y) = {static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x / 2), 200,
                                static_cast<uint8_t>(y == 0 ? 255 : x)};
        }
    }
    writeContent("alpha.png", "");
    const std::string path = *Files::find("alpha.png");
    ASSERT_TRUE(written.savePng(path));
    const std::optional<Bitmap> read = Bitmap::load(path);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->width, written.width);
    for (int x = 0; x < written.width; ++x) {
        for (int y = 0; y < written.height; ++y) {
            const Pixel raw = written.at(x, y);
            const auto scale = [&](uint8_t value) { return static_cast<uint8_t>((value * raw.a + 127) / 255); };
            const Pixel wanted = raw.a == 255 ? raw : Pixel{scale(raw.r), scale(raw.g), scale(raw.b), raw.a};
            ASSERT_EQ(read->at(x, y), wanted) << "at " << x << ", " << y;
        }
    }

    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    EXPECT_FALSE(Bitmap::load(path).has_value());
    EXPECT_THAT(takeContentFaults(), ElementsAre(HasSubstr("alpha.png")));
}

TEST_F(DrawingTest, AWarmedPictureThatCannotBeDecodedIsStillReportedWhenDrawn) {
    using namespace std::string_literals;
    writeContent("broken.png", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40 and then no picture"s);
    Pictures::warm({"broken.png"});
    m_scene->addAt(Sprite::create("broken.png"), {50, 50});
    frame();
    EXPECT_THAT(takeContentFaults(), ElementsAre(HasSubstr("broken.png")));
}

TEST_F(DrawingTest, RenderTextureIsDrawnIntoErasedAndReadBack) {
    auto* canvas = m_scene->addAt(RenderTexture::create(200, 100), {100, 50});
    auto* flag = Sprite::create("flag.png");
    flag->setPosition({50, 50});
    canvas->drawNode(flag);
    canvas->erase({20, 80}, {60, 80}, 10);
    EXPECT_EQ(canvas->bitmap().at(90, 80), kRed);
    EXPECT_EQ(canvas->bitmap().at(40, 85), Pixel{});
    EXPECT_EQ(canvas->bitmap().at(150, 50), Pixel{});
    EXPECT_THAT(frame().at(40, 20), IsAbout(kBlue));
    EXPECT_THAT(frame().at(40, 85), IsAbout(kDark));
}

// A clear texture made over frames keeps to the time it is given: its storage only in a frame that fits making it,
// then the clear rows that fit; drawn before all are in, it clears the rest, and nothing of it shows.
TEST_F(DrawingTest, AClearTextureMadeOverFramesKeepsToTheTimeGivenAndShowsNothing) {
    Director::instance().draw();
    UploadCost::reset(1, 1, false);  // A 1024 square: 4 ms to make, 4 to fill.
    Texture page(1024, 1024);
    EXPECT_EQ(page.clearSome(3), 0);
    EXPECT_FALSE(page.isMade()) << "made with less time left than making takes";
    EXPECT_DOUBLE_EQ(page.clearSome(6), 6) << "made, and half of its rows cleared";
    EXPECT_DOUBLE_EQ(page.clearSome(1), 1);
    EXPECT_TRUE(page.isMade());
    EXPECT_FALSE(page.isLoaded()) << "loaded with a quarter of its rows not cleared";

    Bitmap red(64, 64);
    std::ranges::fill(red.pixels, kRed);
    const Bitmap drawn = Renderer::instance().capture(red, [&] {
        Renderer::instance().drawShaded({}, &page, {0, 960, 1024, 64}, {0, 0, 64, 64}, kWhite, kWhite);
    });
    EXPECT_TRUE(page.isLoaded());
    EXPECT_EQ(drawn.at(32, 32), kRed) << "the rows cleared when it was drawn show";
    EXPECT_EQ(page.clearSome(100), 0);
}

TEST_F(DrawingTest, CrossFadeShowsBothScenes) {
    m_scene->addChild(ColorLayer::create({255, 0, 0}, 255));
    Scene* next = Scene::create();
    next->addChild(ColorLayer::create({0, 0, 255}, 255));
    Director::instance().replaceScene(next, 1);
    run(0.5);
    EXPECT_THAT(frame().at(500, 300), IsAbout(Pixel{128, 0, 127}));
}

// What the frame benchmark measures the engine against: every surface, clip, blend and triangle reaches the record.
TEST_F(DrawingTest, AFrameDrawnAgainFromItsRecordWithSdlAloneIsTheSamePicture) {
    addCuts();
    m_scene->addAt(Sprite::create("flag.png"), {800, 400})->setAdditive(true);
    Scene* next = Scene::create();
    next->addAt(Sprite::create("flag.png"), {820, 420})->setOpacity(200);
    Director::instance().replaceScene(next, 1);
    run(0.5);

    engine::FrameRecord record;
    Renderer::instance().recordNextFrame(&record);
    const Bitmap drawn = frame();
    clearToSentinel();
    replay(record);
    const Bitmap replayed = Renderer::instance().readFrame();
    ASSERT_EQ(replayed.pixels.size(), drawn.pixels.size());
    EXPECT_EQ(pixelsDiffering(replayed.pixels, drawn.pixels), 0u);
    EXPECT_TRUE(std::ranges::any_of(record.steps, [](const auto& step) { return step.clip.has_value(); }));
}

TEST_F(DrawingTest, ChineseTextWrapsAndStaysInsideItsLabel) {
    Label* label = m_scene->addAt(Label::create("大海里有鱼，也有宝藏", 40), kScreenCentre);
    label->setSize({205, 0});
    EXPECT_FLOAT_EQ(label->size().height, 3 * 52) << "the comma may not start a line";

    const Bitmap picture = frame();
    int inked = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == kDark) continue;
            ++inked;
            ASSERT_TRUE(label->worldBounds().contains({x, y}));
        }
    }
    EXPECT_GT(inked, 3000);
}

// The letter worker renders with faces of its own, whatever size and outline the game's faces were left at: what it
// makes is the game's letter to the pixel. Text drawn while letters are asked ahead gets blanks and makes nothing; once
// they are placed, drawing it makes none on the game's thread, and one drawn before it is placed is taken from the
// worker rather than made again.
TEST_F(DrawingTest, LettersMadeOnTheWorkerAreTheGamesOwn) {
    FontFaces own;
    const LetterKey keys[] = {{Font::Text, U'鲸', 40, 0},
                              {Font::Text, U'鲸', 40, 3},
                              {Font::Display, U'G', 30, 2},
                              {Font::Display, U'宝', 24, 1},
                              {Font::Text, U' ', 20, 0}};
    own.render(Font::Text, U'A', 90, 4);  // Leaves its face at another size and outline.
    for (const LetterKey& key : keys) LetterWorker::ask(key);
    LetterWorker::waitForAll();
    const auto rendered = LetterWorker::takeRendered();
    ASSERT_EQ(rendered.size(), std::size(keys));
    for (const auto& [key, letter] : rendered) {
        SCOPED_TRACE(static_cast<int>(key.code));
        const RenderedLetter wanted = own.render(key.font, key.code, key.pixelSize, key.outline);
        EXPECT_EQ(letter.bitmap.width, wanted.bitmap.width);
        EXPECT_EQ(letter.bitmap.height, wanted.bitmap.height);
        EXPECT_TRUE(letter.bitmap.pixels == wanted.bitmap.pixels);
        EXPECT_EQ(letter.offset.x, wanted.offset.x);
        EXPECT_EQ(letter.offset.y, wanted.offset.y);
    }

    Label* ahead = m_scene->addAt(Label::create("鱼群", 36), {300, 320});
    const size_t madeBefore = lettersMadeByCaller();
    {
        const GlyphsAskedAhead asking;
        EXPECT_EQ(glyphPicture(Font::Text, U'鱼', 36, 0).page, nullptr);
        Renderer::instance().texturesDrawnBy([&] { ahead->visit(Renderer::instance(), {}); });
    }
    EXPECT_TRUE(lettersArriving());
    waitForLetters();
    placeLettersMadeAhead();
    EXPECT_FALSE(lettersArriving());
    const Bitmap picture = frame();
    EXPECT_EQ(lettersMadeByCaller(), madeBefore) << "the game's thread made a letter that the worker had made";
    int inked = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) inked += picture.at(x, y) != kDark;
    }
    EXPECT_GT(inked, 500);

    {
        const GlyphsAskedAhead asking;
        glyphPicture(Font::Text, U'潮', 50, 2);
    }
    waitForLetters();
    EXPECT_NE(glyphPicture(Font::Text, U'潮', 50, 2).page, nullptr);
    EXPECT_EQ(lettersMadeByCaller(), madeBefore) << "a letter that the worker made was made again";
    EXPECT_FALSE(lettersArriving());
}

}  // namespace

namespace {

// The brightest pixel in the area, and how many pixels there are about as bright as faint white.
std::pair<int, int> inkIn(const Bitmap& picture, Rect area) {
    int brightest = 0, faint = 0;
    for (int y = static_cast<int>(area.y); y < area.top(); ++y) {
        for (int x = static_cast<int>(area.x); x < area.right(); ++x) {
            const Pixel pixel = picture.at(x, y);
            const int light = std::max({pixel.r, pixel.g, pixel.b});
            brightest = std::max(brightest, light);
            faint += light > 40 && light < 160;
        }
    }
    return {brightest, faint};
}

}  // namespace

TEST_F(DrawingTest, AFocusedEmptyFieldShowsItsPlaceholderFaintAndTheCaretAtOnce) {
    auto* field = show(R"({"children": [{"style": "field", "name": "F", "size": [240, 40], "color": "#ffffff",
                                         "placeholder": "请输入兑换码", "at": [300, 300]}]})")
                      ->get<TextField>("F");
    const Rect area = field->worldBounds();
    EXPECT_GT(inkIn(frame(), area).second, 20) << "the placeholder, before the field has the keyboard";
    // Whatever the blink's phase was, the caret shows as the field takes the keyboard.
    run(0.25);
    tap(area.centre());
    ASSERT_TRUE(field->isFocused());
    const auto [caret, placeholder] = inkIn(frame(), area);
    EXPECT_GT(caret, 220);
    EXPECT_GT(placeholder, 20);
    run(0.6);
    const auto [blinkedOff, stillThere] = inkIn(frame(), area);
    EXPECT_LT(blinkedOff, 160);
    EXPECT_GT(stillThere, 20);
}
