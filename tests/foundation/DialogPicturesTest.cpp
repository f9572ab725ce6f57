// Wherever a window is, a dialog waits hidden for the pictures it draws, decoded on the worker, and shows once they
// are loaded and its letters made; meanwhile it opens only once, and closing it or leaving its screen ends the wait.
#include <cstring>

#include "StageTest.h"
#include "engine/core/ThreadTime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Glyphs.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Texture.h"
#include "engine/render/UploadCost.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/PictureBudget.h"
#include "foundation/dialog/PicturesAhead.h"
#include "foundation/dialog/Studio_QX_Layer.h"

using namespace engine;

namespace {

constexpr Point kAnywhere{300, 300};

// Shows one picture, and keeps a second on a page that is hidden until a tab is chosen.
template <class Base>
struct PictureDialog : Base {
    void onEnter() override {
        Base::onEnter();
        if (!this->QX_setJsonFile("")) return;
        this->addAt(Sprite::create("shown.png"), {568, 320});
        this->addAt(Sprite::create("page.png"), {568, 320})->setVisible(false);
        if constexpr (std::is_base_of_v<DialogBase, Base>) this->QX_display(true);
    }
};
using Modal = PictureDialog<DialogBase>;
using Page = PictureDialog<Vaskel::Studio_QX_Layer>;

// Shows one picture, and makes its first page as it enters, as a dialog of tabs does.
struct PagedDialog : DialogBase {
    void onEnter() override {
        DialogBase::onEnter();
        if (!QX_setJsonFile("")) return;
        addAt(Sprite::create("shown.png"), {568, 320});
        DialogPictures::pageOpened(addAt(Sprite::create("page.png"), {568, 320}));
        QX_display(true);
    }
};

// Shows two buttons of a sheet grey, as buttons that cannot be pressed yet.
struct GreyDialog : DialogBase {
    void onEnter() override {
        DialogBase::onEnter();
        if (!QX_setJsonFile("")) return;
        int tag = 0;
        for (const char* name : {"button-ok", "button-no"})
            addAt(Image::create(name), {568, 320}, 0, ++tag)->setBright(false);
        QX_display(true);
    }
};

// Shows one picture of 4 MB.
struct LargeDialog : DialogBase {
    void onEnter() override {
        DialogBase::onEnter();
        if (!QX_setJsonFile("")) return;
        addAt(Sprite::create("large.png"), {568, 320});
        QX_display(true);
    }
};

// Shows one picture and, as the leave dialog does, labels of letters that nothing has drawn yet, some outlined.
struct LetteredDialog : DialogBase {
    void onEnter() override {
        DialogBase::onEnter();
        if (!QX_setJsonFile("")) return;
        addAt(Sprite::create("shown.png"), {568, 320});
        for (const char* text : {"离开渔场再领一次红包", "明天登录领取金币奖励", "获取更多金币次钱袋", "0123456789:"}) {
            addAt(Label::create(text, "gold", 34), {568, 200});
            addAt(Label::create(text, 22), {568, 400});
        }
        QX_display(true);
    }
};

// A button that covers the screen and opens a dialog with each tap.
template <class Dialog>
struct Opener : Layer {
    Opener() { setTouchEnabled(true); }
    bool touchBegan(const Touch&) override {
        openDialog<Dialog>();
        return true;
    }
};

class DialogPicturesTest : public StageTest {
protected:
    DialogPicturesTest() {
        for (const char* name : {"shown.png", "page.png", "later.png"}) {
            Bitmap bitmap(256, 256);
            std::ranges::fill(bitmap.pixels, Pixel{90, 160, 30, 255});
            writeContent(name, "");
            bitmap.savePng(*Files::find(name));
        }
        Bitmap sheet(512, 512);
        std::ranges::fill(sheet.pixels, Pixel{200, 40, 10, 255});
        writeContent("buttons.png", "");
        sheet.savePng(*Files::find("buttons.png"));
        writeContent("buttons.plist",
                     "<plist><dict><key>frames</key><dict><key>button-ok</key><string>buttons.png 0 0 64 32</string>"
                     "<key>button-no</key><string>buttons.png 300 400 100 50</string></dict></dict></plist>");
        Pictures::unload("buttons.plist");  // Reads the sheet's frames.
        Director::instance().draw();
        DialogPictures::setActive(true);
    }

    // As the driver plays one: the worker's decoding is waited for, so that the frames do not hang on its speed.
    void frame() {
        DialogPictures::finishDecoding();
        runFrame();
        Director::instance().draw();
    }
    // Frames until no dialog waits; false when one still waits after many.
    bool frameUntilShown() {
        for (int frames = 0; frames < 20; ++frames) {
            frame();
            if (DialogPictures::waiting() == 0) return true;
        }
        return false;
    }

    static Texture& texture(std::string_view name) { return *Pictures::get(name)->texture; }
    static bool anyLoaded() { return texture("shown.png").isLoaded() || texture("page.png").isLoaded(); }
    static bool anyHeld() { return texture("shown.png").isHeld() || texture("page.png").isHeld(); }
    static void unloadAll() {
        for (const char* name : {"shown.png", "page.png"}) Pictures::unload(name);
    }

    template <class Dialog>
    void opensOnceItsPicturesAreIn() {
        unloadAll();
        ASSERT_FALSE(anyLoaded());
        const size_t decodedBefore = Texture::filesDecodedByCaller();
        const Ref<Dialog> dialog = openDialog<Dialog>();
        frame();
        EXPECT_FALSE(dialog->isShowing()) << "shown before its pictures were loaded";
        EXPECT_EQ(DialogPictures::waiting(), 1u);
        ASSERT_TRUE(frameUntilShown());
        EXPECT_TRUE(dialog->isShowing());
        EXPECT_TRUE(texture("shown.png").isLoaded() && texture("page.png").isLoaded())
            << "what a hidden page shows was not loaded with the rest";
        EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore) << "the game's thread decoded a picture itself";
        dialog->removeFromParent();
        frame();
    }
};

// At a table and in the lobby alike.
TEST_F(DialogPicturesTest, ADialogShowsOnceThePicturesItDrawsAreLoadedAndTheGameDecodesNone) {
    for (const bool table : {true, false}) {
        SCOPED_TRACE(table ? "at a table" : "in the lobby");
        DialogPictures::setActive(table);
        opensOnceItsPicturesAreIn<Modal>();
        opensOnceItsPicturesAreIn<Page>();
    }
}

TEST_F(DialogPicturesTest, ADialogWhosePicturesAreLoadedShowsAtOnce) {
    for (const char* name : {"shown.png", "page.png"}) texture(name).preload();
    const Ref<Modal> dialog = openDialog<Modal>();
    frame();
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(DialogPictures::waiting(), 0u);
}

// A dialog whose pictures are loaded, as the lobby's are, has its letters made on the letter worker before it shows,
// not all in its first frame shown: it shows once they are, and no frame's drawing makes any.
TEST_F(DialogPicturesTest, ADialogWhosePicturesAreLoadedMakesItsLettersBeforeItShows) {
    DialogPictures::setActive(false);
    texture("shown.png").preload();
    const Ref<LetteredDialog> dialog = openDialog<LetteredDialog>();
    for (int frames = 0; frames < 40 && !dialog->isShowing(); ++frames) {
        DialogPictures::finishDecoding();
        runFrame();
        const size_t made = glyphsMade();
        Director::instance().draw();
        EXPECT_EQ(glyphsMade(), made) << "the drawing of frame " << frames + 1 << " after the tap made letters";
    }
    ASSERT_TRUE(dialog->isShowing());
    EXPECT_GT(glyphsMade(), 60u) << "the dialog's letters were never made";
    const size_t made = glyphsMade();
    frame();
    EXPECT_EQ(glyphsMade(), made) << "the frame after it showed made letters";
}

// Making a dialog takes its frame's time: even pictures that the worker has decoded already go up from the next frame.
TEST_F(DialogPicturesTest, TheFrameThatOpensADialogLoadsNoneOfItsPictures) {
    unloadAll();
    for (const char* name : {"shown.png", "page.png"}) texture(name).warm();
    for (const char* name : {"shown.png", "page.png"}) texture(name).waitForWarming();
    const Ref<Modal> dialog = openDialog<Modal>();
    frame();
    EXPECT_FALSE(anyLoaded()) << "the frame that made the dialog loaded its pictures too";
    EXPECT_TRUE(texture("shown.png").isMade()) << "the frame that made the dialog left the storage to the next";
    EXPECT_EQ(DialogPictures::waiting(), 1u);
    ASSERT_TRUE(frameUntilShown());
    dialog->removeFromParent();
    frame();
}

// A tap that comes while the dialog waits is one that a shown dialog would have had: nothing opens a second.
TEST_F(DialogPicturesTest, TapsWhileADialogWaitsOpenNoSecondOne) {
    const auto tapsTwice = [this]<class Dialog>(Dialog*) {
        Opener<Dialog>* opener = runningScene()->addAt(make<Opener<Dialog>>(), {});
        tap(kAnywhere);
        frame();
        ASSERT_EQ(DialogPictures::waiting(), 1u);
        const int touches = screen->touches;
        tap(kAnywhere);
        tap(kAnywhere);
        ASSERT_TRUE(frameUntilShown());
        EXPECT_EQ(runningScene()->childrenOfType<Dialog>().size(), 1u);
        EXPECT_EQ(screen->touches, touches) << "a tap went past the waiting dialog";
        opener->removeFromParent();
    };
    tapsTwice(static_cast<Modal*>(nullptr));
    for (Modal* dialog : runningScene()->childrenOfType<Modal>()) dialog->removeFromParent();
    frame();
    unloadAll();
    ASSERT_FALSE(anyLoaded()) << "nothing else holds them once the dialog is gone";
    tapsTwice(static_cast<Page*>(nullptr));
}

// However the wait ends early, no dialog shows, nothing stays held and touches reach the screen again.
TEST_F(DialogPicturesTest, AWaitEndsCleanlyWhenItsDialogClosesOrItsScreenGoes) {
    const std::vector<std::pair<const char*, std::function<void(Node*)>>> cases{
        {"a modal dialog closed", [](Node* dialog) { static_cast<DialogBase*>(dialog)->destroy(); }},
        {"a lighter dialog removed", [](Node* dialog) { dialog->removeFromParent(); }},
        {"its screen left", [](Node*) { GameLayer::ReplaceMainGameLayer(GameScene::createScreen<CountingScreen>()); }},
    };
    for (const auto& [name, ending] : cases) {
        SCOPED_TRACE(name);
        DialogPictures::setActive(true);
        unloadAll();
        const WeakRef<Node> dialog = std::string_view(name).find("lighter") != std::string_view::npos
                                         ? static_cast<Node*>(openDialog<Page>())
                                         : openDialog<Modal>();
        frame();
        ASSERT_EQ(DialogPictures::waiting(), 1u);
        ending(dialog.get());
        for (int frames = 0; frames < 40; ++frames) {
            frame();
            EXPECT_FALSE(dialog && dialog->isShowing()) << "it showed after all";
        }
        EXPECT_FALSE(dialog) << "the dialog is still there";
        EXPECT_EQ(DialogPictures::waiting(), 0u);
        EXPECT_FALSE(anyHeld()) << "its pictures are still held";
        for (const char* picture : {"shown.png", "page.png"}) PictureCache::waitFor(*Files::find(picture));
        EXPECT_EQ(PictureCache::bytes(), 0u) << "what the worker decoded for it is still kept";
        auto* counting = dynamic_cast<CountingScreen*>(runningScene()->children().front());
        ASSERT_NE(counting, nullptr);
        const int touches = counting->touches;
        tap(kAnywhere);
        EXPECT_EQ(counting->touches, touches + 1) << "something still stands in front of the screen";
    }
}

// A page put in place of another waits for its own pictures while its dialog stays, at a table or in the lobby; the
// page that a dialog makes as it enters waits with the dialog and shows with it.
TEST_F(DialogPicturesTest, APageWaitsForItsOwnPicturesAndTheGameDecodesNone) {
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "at a screen that asks" : "where no screen asks");
        DialogPictures::setActive(active);
        Pictures::unload("later.png");
        const Ref<Modal> dialog = openDialog<Modal>();
        ASSERT_TRUE(frameUntilShown());
        const size_t decodedBefore = Texture::filesDecodedByCaller();
        Node* page = dialog->addAt(Sprite::create("later.png"), {568, 320});
        DialogPictures::pageOpened(page);
        frame();
        EXPECT_TRUE(dialog->isShowing()) << "the dialog went while its page waited";
        EXPECT_FALSE(page->isShowing()) << "shown before its pictures were loaded";
        ASSERT_TRUE(frameUntilShown());
        EXPECT_TRUE(page->isShowing());
        EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore) << "the game's thread decoded a picture itself";
        dialog->removeFromParent();
        frame();
    }
    DialogPictures::setActive(true);
    unloadAll();
    const Ref<PagedDialog> dialog = openDialog<PagedDialog>();
    frame();
    EXPECT_EQ(DialogPictures::waiting(), 1u) << "the first page waits apart from its dialog";
    ASSERT_TRUE(frameUntilShown());
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_TRUE(dialog->children().back()->isShowing()) << "the first page stayed hidden";
    dialog->removeFromParent();
    frame();
}

// At a table, a page put in place of another that draws the same sheet finds it still loaded: the page that went
// lets go only of what nothing shows any more, so the new one neither waits for it nor has it decoded again.
TEST_F(DialogPicturesTest, APageInPlaceOfAnotherKeepsTheSheetTheyShare) {
    DialogPictures::setActive(true);
    Pictures::unload("later.png");
    const Ref<Modal> dialog = openDialog<Modal>();
    ASSERT_TRUE(frameUntilShown());
    Node* first = dialog->addAt(Sprite::create("later.png"), {568, 320});
    DialogPictures::pageOpened(first);
    ASSERT_TRUE(frameUntilShown());
    ASSERT_TRUE(texture("later.png").isLoaded());
    first->removeFromParent();
    Node* second = dialog->addAt(Sprite::create("later.png"), {568, 320});
    DialogPictures::pageOpened(second);
    frame();
    EXPECT_TRUE(texture("later.png").isLoaded()) << "the sheet that both pages draw was let go between them";
    EXPECT_TRUE(second->isShowing()) << "the page waited for a sheet that was loaded when it was tapped";
    dialog->removeFromParent();
    frame();
    EXPECT_FALSE(texture("later.png").isLoaded()) << "what only the pages drew stayed loaded after the dialog";
}

// A page that the dialog showed before is one tap away: what it loaded stays while the dialog does, so that going
// back to it shows it in the frame of the tap, with nothing decoded again; all of it goes with the dialog.
TEST_F(DialogPicturesTest, ADialogKeepsWhatItsPagesLoadedUntilItCloses) {
    DialogPictures::setActive(true);
    for (const char* name : {"later.png", "page.png"}) Pictures::unload(name);
    const Ref<Modal> dialog = openDialog<Modal>();
    ASSERT_TRUE(frameUntilShown());
    Node* shown = nullptr;
    const auto turnTo = [&](const char* picture) {
        if (shown) shown->removeFromParent();
        shown = dialog->addAt(Sprite::create(picture), {568, 320});
        DialogPictures::pageOpened(shown);
    };
    turnTo("later.png");
    ASSERT_TRUE(frameUntilShown());
    turnTo("page.png");
    ASSERT_TRUE(frameUntilShown());
    EXPECT_TRUE(texture("later.png").isLoaded()) << "the page shown before let its sheet go";
    turnTo("later.png");
    frame();
    EXPECT_TRUE(shown->isShowing()) << "the page shown before waited again for its sheet";
    dialog->removeFromParent();
    frame();
    EXPECT_FALSE(texture("later.png").isLoaded() || texture("page.png").isLoaded())
        << "what the pages loaded stayed after the dialog";
}

// What a dialog keeps of the pages it showed and what is decoded ahead of a tap share one limit: turning through more
// pages than it holds lets the page shown least lately go first, and asking ahead for more than is left lets kept
// pages go, then asks for no more than fits.
TEST_F(DialogPicturesTest, KeptPagesAndPicturesAheadStayWithinOneBudget) {
    constexpr int kSide = 1024;
    constexpr size_t kPageBytes = size_t{4} * kSide * kSide;
    constexpr size_t kPages = PictureBudget::kBytes / kPageBytes + 3;
    std::vector<std::string> names;
    for (size_t page = 0; page < kPages; ++page) {
        names.push_back("sheet" + std::to_string(page) + ".png");
        Bitmap bitmap(kSide, kSide);
        std::ranges::fill(bitmap.pixels, Pixel{static_cast<uint8_t>(page * 20), 90, 30, 255});
        writeContent(names.back(), "");
        bitmap.savePng(*Files::find(names.back()));
    }
    DialogPictures::setActive(true);
    const Ref<Modal> dialog = openDialog<Modal>();
    ASSERT_TRUE(frameUntilShown());
    Node* shown = nullptr;
    for (const std::string& name : names) {
        if (shown) shown->removeFromParent();
        shown = dialog->addAt(Sprite::create(name), {568, 320});
        DialogPictures::pageOpened(shown);
        ASSERT_TRUE(frameUntilShown());
        EXPECT_LE(PictureBudget::used(), PictureBudget::kBytes) << "after " << name;
    }
    // The pages shown last that fit stay; those shown before them went.
    constexpr size_t kKept = PictureBudget::kBytes / kPageBytes;
    const auto keptFrom = [&](size_t first) {
        for (size_t page = 0; page + 1 < kPages; ++page) {
            EXPECT_EQ(texture(names[page]).isLoaded(), page >= first) << names[page];
        }
    };
    keptFrom(kPages - 1 - kKept);

    // Room for a page that went is made by letting the kept page shown least lately go, unless what is asked for
    // is that page's own.
    const size_t least = kPages - 1 - kKept;
    PicturesAhead ahead;
    ahead.ask({&texture(names[least]), &texture(names[0])});
    EXPECT_TRUE(texture(names[least]).isLoaded()) << "room for a page let go of what it asked for itself";
    EXPECT_FALSE(texture(names[least + 1]).isLoaded()) << "the next page shown least lately stayed";
    EXPECT_TRUE(texture(names[0]).isWarming() || texture(names[0]).isWarmed());
    // Asked for all of them, nearest first, it lets go of every kept page that none asked for before it, and what
    // still does not fit is not decoded: the page asked for first stays kept, the farther ones give way to nearer.
    std::vector<Texture*> notShown;
    for (size_t page = 0; page + 1 < kPages; ++page) notShown.push_back(&texture(names[page]));
    ahead.ask(notShown);
    for (const Texture* asked : ahead.asked()) asked->waitForWarming();
    EXPECT_LE(PictureBudget::used(), PictureBudget::kBytes) << "asked ahead beyond the budget";
    EXPECT_TRUE(texture(names[least]).isLoaded()) << "a nearer tap's kept page went for a farther one's";
    EXPECT_EQ(DialogPictures::keptBytes(), kPageBytes);
    EXPECT_EQ(ahead.asked().size(), kKept - 1);
    EXPECT_TRUE(texture(names[0]).isWarmed()) << "the first asked for was not decoded ahead";
    EXPECT_TRUE(texture(names[least + 1]).isWarmed()) << "a farther page's kept sheet outweighed a nearer one";
    EXPECT_FALSE(texture(names[kPages - 2]).isWarming() || texture(names[kPages - 2]).isWarmed())
        << "more was decoded ahead than fits";
    ahead.forget();
    dialog->removeFromParent();
    frame();
    for (const std::string& name : names) EXPECT_FALSE(texture(name).isLoaded()) << name << " stayed after the dialog";
}

TEST_F(DialogPicturesTest, AnOpenDialogKeepsItsPicturesUntilItCloses) {
    const Ref<Modal> dialog = openDialog<Modal>();
    ASSERT_TRUE(frameUntilShown());
    unloadAll();
    EXPECT_TRUE(texture("shown.png").isLoaded() && texture("page.png").isLoaded()) << "an open dialog's were freed";
    dialog->destroy();
    run(0.5);
    frame();
    EXPECT_FALSE(anyHeld());
    unloadAll();
    EXPECT_FALSE(anyLoaded());
}

// A screen that follows one which let its pictures go (the lobby after a table) waits hidden for them, even where a
// dialog would not wait, and a dialog that it opens as it enters shows with it, not alone over nothing.
TEST_F(DialogPicturesTest, AScreenWaitsForItsPicturesAndADialogItOpensShowsWithIt) {
    unloadAll();
    Pictures::unload("later.png");
    DialogPictures::setActive(false);
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    Layer* screen = runningScene()->addAt(Layer::create(), {});
    screen->addAt(Sprite::create("later.png"), {568, 320});
    DialogPictures::screenOpened(screen);
    const Ref<Modal> dialog = openDialog<Modal>();
    frame();
    EXPECT_FALSE(screen->isShowing() || dialog->isShowing());
    for (int frames = 0; frames < 20 && !screen->isShowing(); ++frames) {
        frame();
        EXPECT_EQ(dialog->isShowing(), screen->isShowing()) << "the dialog showed apart from its screen";
    }
    EXPECT_TRUE(screen->isShowing() && dialog->isShowing());
    EXPECT_TRUE(texture("later.png").isLoaded() && texture("shown.png").isLoaded());
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore)
        << "the game's thread decoded a picture itself: " << Texture::lastFileDecodedByCaller();
}

// Takes so much of the game's thread's processor time in each frame's work, as a busy frame does.
struct Busy : Node {
    explicit Busy(double ms) : ms(ms) { schedule(&Busy::work); }
    void work(float) {
        for (const double start = threadMillis(); threadMillis() - start < ms;) {
        }
    }
    double ms;
};

// A frame whose work has taken all of it still lets a waiting screen's pictures go up, a piece a frame, but only
// once: the dialog that waits with the screen takes nothing more of that frame, nor does the screen take more than
// its piece; the dialog's go up once the screen's are in. (Each took a piece of its own, and the screen 9 ms whatever
// the frame had taken: with the table's pictures freed beside them, the lobby's frames while it waited reached 17 ms.)
TEST_F(DialogPicturesTest, AScreenAndItsDialogTakeOnlyTheLeastShareOfABusyFrameBetweenThem) {
    unloadAll();
    Pictures::unload("later.png");
    DialogPictures::setActive(false);
    UploadCost::reset(4, 4, false);  // 2 ms a picture, more than the least share.
    Layer* screen = runningScene()->addAt(Layer::create(), {});
    screen->addAt(Sprite::create("later.png"), {568, 320});
    screen->addAt(Sprite::create("page.png"), {568, 320});
    DialogPictures::screenOpened(screen);
    const Ref<Modal> dialog = openDialog<Modal>();
    frame();
    runningScene()->addChild(make<Busy>(16));
    frame();
    const auto begun = [](std::string_view name) { return texture(name).isLoaded() || texture(name).isArriving(); };
    EXPECT_EQ(begun("later.png") + begun("page.png"), 1)
        << "the screen's pictures that went up in a frame with nothing left of it";
    EXPECT_FALSE(begun("shown.png")) << "the dialog took a share of a frame that its screen had had";
    for (int frames = 0; frames < 20 && !(screen->isShowing() && dialog->isShowing()); ++frames) frame();
    EXPECT_TRUE(screen->isShowing() && dialog->isShowing()) << "they never showed beside a busy frame";
}

// A dialog's pictures, made in the frame of its tap, go up in the frame after it, within the frame's share, and it
// shows in the next; what it alone loaded goes as soon as it is gone, while what its screen holds stays.
TEST_F(DialogPicturesTest, ADialogShowsTwoFramesAfterItsTapAndWhatItAloneLoadedGoesWithIt) {
    unloadAll();
    const PictureHold screens = Pictures::hold({"page.png"});
    const Ref<Modal> dialog = openDialog<Modal>();
    for (int frame = 1; frame <= 3; ++frame) {
        this->frame();
        EXPECT_EQ(dialog->isShowing(), frame == 3) << "frame " << frame << " after the tap";
    }
    dialog->destroy();
    run(0.5);
    frame();
    EXPECT_FALSE(texture("shown.png").isLoaded()) << "what only the closed dialog drew stayed loaded";
    EXPECT_TRUE(texture("page.png").isLoaded()) << "what the screen holds went with the dialog";
}

// The letters of a waiting dialog are made on the letter worker: the dialog still shows two frames after its tap, and
// its frames make none on the game's thread.
TEST_F(DialogPicturesTest, AWaitingDialogsLettersAreMadeOffTheGamesThread) {
    unloadAll();
    const size_t madeBefore = lettersMadeByCaller();
    const Ref<LetteredDialog> dialog = openDialog<LetteredDialog>();
    for (int frame = 1; frame <= 3; ++frame) {
        this->frame();
        EXPECT_EQ(dialog->isShowing(), frame == 3) << "frame " << frame << " after the tap";
    }
    frame();
    EXPECT_EQ(lettersMadeByCaller(), madeBefore) << "the game's thread made the dialog's letters itself";
}

// A frame that does little leaves a waiting dialog more than its least share: a picture whose filling is expected to
// take 8 ms goes up in one frame rather than over two, and the dialog shows two frames after its tap.
TEST_F(DialogPicturesTest, AQuietFrameLeavesAWaitingDialogWhatIsLeftOfIt) {
    Bitmap bitmap(1024, 1024);
    std::ranges::fill(bitmap.pixels, Pixel{30, 60, 90, 255});
    writeContent("large.png", "");
    bitmap.savePng(*Files::find("large.png"));
    UploadCost::reset(1, 2, false);
    const Ref<LargeDialog> dialog = openDialog<LargeDialog>();
    for (int frame = 1; frame <= 3; ++frame) {
        this->frame();
        EXPECT_EQ(dialog->isShowing(), frame == 3) << "frame " << frame << " after the tap";
    }
}

// A dialog whose buttons show grey waits for their grey looks as for its other pictures, each of them no more than its
// button's part of their sheet, and the sheet in colour is not loaded for them. A button that turns grey again long
// after is grey at once: its grey look stays while the dialog stands. The game's thread decodes none of them.
TEST_F(DialogPicturesTest, ADialogWaitsForTheGreyLooksOfItsButtonsEachOnlyItsOwnPartOfTheSheet) {
    Pictures::unload("buttons.plist");
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    const Ref<GreyDialog> dialog = openDialog<GreyDialog>();
    ASSERT_TRUE(frameUntilShown());
    for (const char* name : {"button-ok", "button-no"}) {
        const Picture& picture = *Pictures::get(name);
        const Texture& look = *picture.grey();
        EXPECT_TRUE(look.isLoaded()) << name << "'s grey look was not waited for";
        EXPECT_EQ(Size(look.width(), look.height()), picture.size()) << name << "'s grey look is not its own part";
    }
    EXPECT_FALSE(texture("button-ok").isLoaded()) << "the sheet was loaded in colour for its grey buttons";
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore) << "the game's thread decoded a grey look itself";

    auto* button = dialog->childByTag<Image>(1);
    button->setBright(true);
    for (int frames = 0; frames < 150; ++frames) frame();
    button->setBright(false);
    EXPECT_TRUE(Pictures::get("button-ok")->grey()->isLoaded()) << "a grey look went while its dialog stood";
    dialog->destroy();
    run(0.5);
    frame();
}

}  // namespace
