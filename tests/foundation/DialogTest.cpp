/*
 * Opens dialogs, pages, message boxes and the loading layer on a running scene and checks who gets
 * each touch. The fixture writes one small layout; Example loads it on entering, then counts its
 * button's taps and the "Ping" notices it hears, while the screen behind counts the touches that
 * get past. A test taps fixed points, lets time run so that opening and closing can finish, and
 * compares these counts.
 */
#include "StageTest.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/dialog/Studio_QX_Layer.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

// The 200 by 100 layout, centred on the 1136 by 640 screen, has its corner at (468, 270), so its
// button at (50, 30) is hit at (518, 300). Changing the layout's sizes moves this point.
constexpr Point kButtonAt{518, 300};
constexpr Point kEmptyCorner{20, 20};
// The answers lie 130 to either side of the screen's middle, 568. The left one cancels and the
// right one confirms.
constexpr Point kLeftAnswer{438, 230};
constexpr Point kRightAnswer{698, 230};

template <class Base>
struct Example : Base {
    explicit Example(std::string layout = "example.json") : file(std::move(layout)) {}

    void onEnter() override {
        Base::onEnter();
        // A failed load connects neither the button nor the notice, so both counts stay at 0.
        if (!this->QX_setJsonFile(file)) return;
        this->onTap("Btn", [this] { ++taps; });
        this->observe("Ping", &Example::onPing);
    }
    void onPing() { ++pings; }

    std::string file;
    int taps = 0;
    int pings = 0;
};

using Dialog = Example<DialogBase>;
using Page = Example<Vaskel::Studio_QX_Layer>;

class Dialogs : public StageTest {
protected:
    Dialogs() {
        writeContent("example.json", R"({"size": [200, 100], "children": [
            {"type": "button", "name": "Btn", "size": [60, 40], "at": [50, 30]}]})");
    }

    static size_t boxCount() { return runningScene()->childrenOfType<Pop_QX_Dialog>().size(); }
};

TEST_F(Dialogs, ADialogIsCentredAndModalUntilItCloses) {
    // The parent is shifted by (300, 70), so a dialog or shadow placed relative to it instead of
    // to the screen would miss the points tapped below.
    Node* offset = runningScene()->addAt(Node::create(), {300, 70});
    // The reference keeps the dialog alive after it has left the scene, since its counts are read
    // at the end.
    const Ref<Dialog> dialog = openDialogIn<Dialog>(offset);
    dialog->QX_display(true);
    dialog->QX_display(true);
    run(0.4);
    EXPECT_EQ(offset->childByTag(DialogBase::kShadowTag)->worldBounds().origin(), Point{});

    tap(kButtonAt);
    tap(kEmptyCorner);
    postNotification("Ping");
    EXPECT_EQ(screen->touches, 0);

    dialog->destroy();
    dialog->destroy();
    // While the dialog closes, its button is already dead but its shadow still holds touches back:
    // neither count may rise.
    tap(kButtonAt);
    tap(kEmptyCorner);
    EXPECT_EQ(screen->touches, 0) << "a closing dialog still stands in front of the screen";
    run(0.4);
    postNotification("Ping");
    EXPECT_EQ(dialog->taps, 1);
    EXPECT_EQ(dialog->pings, 1);
    EXPECT_EQ(offset->childCount(), 0u) << "the dialog and every shadow";
    tap(kEmptyCorner);
    EXPECT_EQ(screen->touches, 1);
}

TEST_F(Dialogs, ADialogDimsTheOneBeneathAndTakesOnlyItsOwnShadowAway) {
    Dialog* lower = openDialog<Dialog>();
    lower->addShadow();
    // Both shadows carry the same tag, so the lower one must be fetched before the upper dialog
    // adds its own.
    Node* lowerShadow = runningScene()->childByTag(DialogBase::kShadowTag);
    Dialog* upper = openDialog<Dialog>();
    upper->addShadow();
    const std::vector<Node*> drawn = runningScene()->children();
    // Children are searched in drawing order: the lower dialog, then a shadow, then the upper
    // dialog, so the shadow dims only what is beneath.
    EXPECT_EQ(std::ranges::find(drawn, lower)[1]->tag(), DialogBase::kShadowTag);
    EXPECT_EQ(std::ranges::find(drawn, lower)[2], upper);

    upper->removeFromParent();
    EXPECT_EQ(runningScene()->childByTag(DialogBase::kShadowTag), lowerShadow);
}

TEST_F(Dialogs, ADialogWithoutItsLayoutLeavesAndBlocksNothing) {
    Dialog* dialog = openDialog<Dialog>("absent.json");
    EXPECT_EQ(dialog->parent(), nullptr);
    // Setting a text must be harmless although no layout, and so no label, was loaded.
    dialog->setText("Label", 1);
    tap(kEmptyCorner);
    EXPECT_EQ(screen->touches, 1);
    EXPECT_FALSE(takeContentFaults().empty());
}

TEST_F(Dialogs, APageTakesOnlyTheTouchesOnItsWidgetsAndEachOnce) {
    Page* page = openDialog<Page>();
    page->setTouchEnabled(true);
    for (const bool block : {false, true}) {
        page->setBlock(block);
        tap(kButtonAt);
        tap(kEmptyCorner);
    }
    // Two rounds of two taps give four touches, and each is counted once: two by the button, two
    // by the screen, whether or not the page is set to block.
    EXPECT_EQ(page->taps, 2);
    EXPECT_EQ(screen->touches, 2);
}

TEST_F(Dialogs, AQuestionBlocksDialogsAndLeavesClosingToItsAnswer) {
    Dialog* dialog = openDialog<Dialog>();
    int confirmed = 0;
    // The last argument keeps the box open after the confirming answer, which is why one box is
    // still counted until the left answer is tapped.
    Pop_QX_Dialog::createOkAndCancel(
        screen, "?", [&] { ++confirmed; }, {}, true);
    run(0.4);
    tap(kButtonAt);
    tap(kRightAnswer);
    run(0.4);
    EXPECT_EQ(dialog->taps, 0);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(boxCount(), 1u);

    tap(kLeftAnswer);
    run(0.4);
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(Dialogs, AQuestionWhoseOwnerHasGoneCanStillBeClosed) {
    // Nothing here keeps the owner node, and cancelling must close the box without running the
    // confirming callback.
    Pop_QX_Dialog::createOkAndCancel(Node::create(), "?", [] { FAIL(); });
    run(0.4);
    tap(kLeftAnswer);
    run(0.4);
    EXPECT_FALSE(Pop_QX_Dialog::isHavePopDialog());
}

TEST_F(Dialogs, AToastClosesOtherBoxesLetsTouchesThroughAndFades) {
    Pop_QX_Dialog::createOk(screen, "old");
    // The bytes are the GBK form of the two characters expected, so the message is held as UTF-8
    // whatever encoding it came in.
    EXPECT_EQ(Pop_QX_Dialog::QX_createSimpleMsg("\xB2\xB6\xD3\xE3")->message(), "捕鱼");
    run(0.4);
    EXPECT_EQ(boxCount(), 1u);
    tap(kScreenCentre);
    EXPECT_EQ(screen->touches, 1);
    // This makes 2.1 seconds since the toast opened; the next wait passes 2.6, when it is gone.
    run(1.7);
    EXPECT_EQ(boxCount(), 1u) << "faded out, it stays half a second more";
    run(0.5);
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(Dialogs, AWrappedMessageNeverLeavesOneCharacterAloneOnItsLastLine) {
    const struct {
        std::string text;
        std::function<Pop_QX_Dialog*(const std::string&)> open;
        size_t lines;
    } cases[]{
        {"今天的救济金已领完，明天再来吧", [](const std::string& text) { return Pop_QX_Dialog::QX_createSimpleMsg(text); },
         1},
        // A character more than a line holds.
        {"今天的救济金已领完，明天再来领取吧", [](const std::string& text) { return Pop_QX_Dialog::QX_createSimpleMsg(text); },
         2},
        {"今天的救济金已领完，明天再来领取吧", [](const std::string& text) { return Pop_QX_Dialog::createOk(nullptr, text); },
         2},
    };
    for (const auto& [text, open, lines] : cases) {
        // The box wraps the text itself, so the label is laid out again with its own text, style
        // and width to see the lines as shown. With 16 characters to a line, plain wrapping of the
        // 17 would leave one alone.
        const auto* label = dynamic_cast<const Label*>(open(text)->findByName("Label_Message"));
        ASSERT_TRUE(label) << text;
        const TextLayout layout = layOutText(label->text(), label->style(), label->size().width);
        EXPECT_EQ(layout.lines.size(), lines) << text;
        EXPECT_GT(layout.lines.back().letters.size(), 1u) << text;
        Pop_QX_Dialog::RemovePopDialog();
    }
}

TEST_F(Dialogs, TheSceneRemovesItsMessageBoxesAndNothingElse) {
    Dialog* dialog = openDialog<Dialog>();
    for (const bool animated : {false, true}) {
        Pop_QX_Dialog::createOk(screen, "one");
        Pop_QX_Dialog::createOk(screen, "two");
        screen->RemovePopDialog(animated);
        // Without animation both boxes are gone at once; with it they are still there until the
        // time run below.
        EXPECT_EQ(boxCount(), animated ? 2u : 0u);
    }
    run(0.2);
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_TRUE(dialog->isRunning());
}

TEST_F(Dialogs, OneLoadingLayerBlocksEverythingUntilItsTimeOut) {
    LoadDialog::create("first");
    LoadDialog::create("second", 10);
    // Opened after the loading layer, the dialog must still lie beneath it. The tap at 9.9 seconds
    // is blocked and the one at 10.1 counts, so no second layer outlasts the time-out of 10.
    Dialog* dialog = openDialog<Dialog>();
    run(9.9);
    tap(kButtonAt);
    EXPECT_EQ(dialog->taps, 0);
    run(0.2);
    tap(kButtonAt);
    EXPECT_EQ(dialog->taps, 1);
}

}  // namespace
