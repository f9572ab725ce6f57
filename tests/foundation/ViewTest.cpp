/*
 * Drives views on a test stage by stepping time and sending touches, then looks at the state of
 * the nodes. Several tests share one pattern: a digit label is put on the screen and registered
 * with the score proxy under a kind, the proxy is told of a change, and a frame is run before the
 * label's text is read. Others check timing limits from both sides, with one look just before the
 * moment and one just after it.
 */
#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/base/NumberScroll.h"
#include "QX_GameView/base/Number_QX_Helper.h"
#include "StageTest.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/ui/AutoShowLabel.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "foundation/ui/LabelColor.h"
#include "foundation/ui/SubLayer.h"
#include "foundation/ui/TouchEffect_QX_Layer.h"
#include "foundation/ui/Touch_QX_Menu.h"
#include "server/protocol/GameRecords.h"

using namespace engine;

namespace {

using View = BaseView_QX_Layer;

Node* box(float width) {
    Node* node = Node::create();
    node->setSize({width, 60});
    return node;
}

class Views : public StageTest {
protected:
    // Both steps matter: being on the screen lets the proxy find the label, and addLabelAtlas ties
    // it to its kind.
    DigitLabel* boundLabel(emType kind, int64_t number) {
        DigitLabel* label = screen->addAt(Number_QX_Helper::createNumberLabel(number, "ScoreNumNormal.png"), {});
        proxy->addLabelAtlas(kind, label);
        return label;
    }

    GameScoreProxy* proxy = GameScoreProxy::share();
};

TEST_F(Views, SeatAccessorsUseTheOwnRecordForTheOwnChairAndTolerateNone) {
    // Without a stored record the setter has no effect and the getters fall back to 0 or false.
    View::QX_setScore(5);
    EXPECT_EQ(View::QX_getScore(), 0);
    EXPECT_FALSE(View::setSkillStatus(1, true));

    View::storeSeatInfo({.seat = 1, .coins = 10});
    // From here on seat 1 is the own chair, so the record with 20 coins is the one that has to be
    // read back for it. Seat 9 does not exist at the table, and what is stored for it reads as 0.
    g_GlobalUnits.m_ownSeat = 1;
    View::storeSeatInfo({.seat = 1, .coins = 20});
    View::storeSeatInfo({.seat = 2, .coins = 30});
    View::storeSeatInfo({.seat = 9, .coins = 40});
    EXPECT_EQ(View::QX_getScore(1), 20);
    EXPECT_EQ(View::QX_getScore(2), 30);
    EXPECT_EQ(View::QX_getScore(9), 0);
    EXPECT_EQ(View::getState(1), UserState::Seated);
    EXPECT_EQ(View::getState(2), UserState::Empty);
    // 6 is the last skill accepted; 0 and 7 are refused, and reading them gives false.
    for (const int skill : {0, 6, 7}) {
        EXPECT_EQ(View::setSkillStatus(skill, true), skill == 6);
        EXPECT_EQ(View::getSkillStatus(skill), skill == 6);
    }
}

TEST_F(Views, AfterAScreenChangeOnlyTheNewScreenTakesTouches) {
    auto* next = GameScene::createScreen<CountingScreen>();
    GameLayer::ReplaceMainGameLayer(next);
    tap(kScreenCentre);
    // The old screen is already deaf to touches before the next frame, while the new one is tapped
    // after that frame has run.
    EXPECT_EQ(screen->touches, 0);
    runFrame();
    tap(kScreenCentre);
    EXPECT_EQ(next->touches, 1);
}

TEST_F(Views, AnOverlayEntersOnceAndDispatchesItsButtonsByTag) {
    struct Overlay : SubLayer {
        using SubLayer::SubLayer;
        void onEnter() override {
            SubLayer::onEnter();
            addChild(QX_CustomButton("AlertMessage_Btn1.png", {200, 100}, 7));
            ++entries;
        }
        void QX_callbackBt(int tag) override { pressed = tag; }
        int entries = 0;
        int pressed = 0;
    };
    auto* overlay = make<Overlay>(screen);
    overlay->enter();
    runFrame();
    tap({200, 100});
    // Both enter() and the frame after it could bring the overlay in; a second onEnter would add
    // the button twice.
    EXPECT_EQ(overlay->entries, 1);
    EXPECT_EQ(overlay->pressed, 7);
}

TEST_F(Views, FadingInKeepsAVeilTranslucentAndRestoresWhatFadedOut) {
    Node* veil = screen->addAt(ColorLayer::create(kBlack, 80), {});
    screen->fadeIn(0.2f);
    run(0.3);
    // The veil was created with opacity 80, and fading in must not make it opaque.
    EXPECT_EQ(veil->opacity(), 80);
    screen->fadeOut(0.2f);
    run(0.1);
    // This interrupts the fade out halfway, at 0.1 of 0.2 seconds. The fade in must win over what
    // is left of it, and it ends at full opacity.
    screen->fadeIn(0.05f);
    run(0.3);
    EXPECT_EQ(veil->opacity(), 255);
}

TEST_F(Views, ScoreChangesAddUpOnEveryLabelOfTheirKind) {
    DigitLabel* labels[] = {boundLabel(emType::Coins, 1000), boundLabel(emType::Coins, 0),
                            boundLabel(emType::Pearls, 7)};
    // Two additions within one frame must both count: 1000 + 250 + 250 gives 1500 and 0 + 500
    // gives 500, while the pearls stay at 7. updateScore below replaces the value instead of
    // adding to it.
    proxy->addScore(emType::Coins, 250);
    proxy->addScore(emType::Coins, 250);
    runFrame();
    EXPECT_EQ(labels[0]->text() + " " + labels[1]->text() + " " + labels[2]->text(), "1500 500 7");
    proxy->updateScore(emType::Coins, 3);
    runFrame();
    EXPECT_EQ(labels[0]->text(), "3");
}

// Labels are found without walking the scene when one of a kind is there, and by the walk when several are, so
// that the last in the tree still gives the score; labels off the scene or gone are not found.
TEST_F(Views, TheScoreOfAKindIsTheLastLabelInTheTreeOnTheScene) {
    // The Ref keeps this node alive, as no parent holds it. Its label is registered but hangs
    // outside the running scene.
    const Ref<Node> offScene = Node::create();
    DigitLabel* away = Number_QX_Helper::createNumberLabel(40, "ScoreNumNormal.png");
    offScene->addChild(away);
    proxy->addLabelAtlas(emType::Coins, away);
    EXPECT_EQ(proxy->QX_getScore(emType::Coins), 0);

    DigitLabel* behind = boundLabel(emType::Coins, 10);
    EXPECT_EQ(proxy->QX_getScore(emType::Coins), 10);
    DigitLabel* front = boundLabel(emType::Coins, 20);
    front->setZOrder(5);
    // With order 9 against 5 this label now comes later in the tree, although it was added first,
    // so its 10 is the score.
    behind->setZOrder(9);
    EXPECT_EQ(proxy->QX_getScore(emType::Coins), 10);
    behind->removeFromParent();
    runFrame();
    EXPECT_EQ(proxy->QX_getScore(emType::Coins), 20);
    EXPECT_EQ(proxy->QX_getScore(emType::Pearls), 0);
    proxy->addScore(emType::Coins, 5);
    runFrame();
    // The addition reached the label on the scene, 20 + 5, and left the one outside it at 40.
    EXPECT_EQ(front->text() + " " + away->text(), "25 40");
}

TEST_F(Views, ARollEndsOnItsExactValueAndLeaves) {
    DigitLabel* label = screen->addAt(Number_QX_Helper::createNumberLabel(0, "ScoreNumNormal.png"), {});
    // 100,000,001 cannot be held exactly in a float, which would round it to 100,000,000, so the
    // final text shows whether the end value stays exact.
    NumberScroll::create(label, 0, 100'000'001, 1)->run();
    run(0.5);
    // After half of the one second the roll stands near half the value; the tolerance of 4 million
    // equals 0.04 seconds of rolling.
    EXPECT_NEAR(std::stod(label->text()), 50e6, 4e6);
    run(0.6);
    EXPECT_EQ(label->text(), "100000001");
    EXPECT_EQ(label->childCount(), 0u);
}

TEST_F(Views, ACelebrationAddsOnceAndCallsOnlyAnOwnerThatIsStillThere) {
    DigitLabel* label = boundLabel(emType::Coins, 0);
    // The Ref keeps the dialog's memory valid after it is removed below, so what silences its
    // callback is that it has left the scene, not that it was destroyed.
    const Ref<DialogBase> closed = openDialog<DialogBase>();
    std::string finished;
    proxy->QX_flyScore(emType::Coins, 0, true, screen, [&] { finished += "zero "; });
    proxy->QX_flyScore(emType::Coins, 5, true, closed, [&] { finished += "closed "; });
    proxy->QX_flyScore(emType::Pearls, 9, false, screen, [&] { finished += "screen"; });
    closed->removeFromParent();
    run(2.4);
    // A score of zero has nothing to fly and reports early; the others report between 2.4 and 2.6
    // seconds.
    EXPECT_EQ(finished, "zero ");
    run(0.2);
    EXPECT_EQ(finished, "zero screen");
    // The 5 coins are added once even though the dialog that owned the callback is gone.
    EXPECT_EQ(label->text(), "5");
}

TEST_F(Views, AListMenuIgnoresAFingerThatStraysAndNeverSwallows) {
    int presses = 0;
    Menu* menu = Touch_QX_Menu::create({MenuItem::create(box(200), nullptr, nullptr, [&](MenuItem*) { ++presses; })});
    screen->addAt(menu, {300, 300});
    drag({300, 300}, {311, 300});
    EXPECT_EQ(presses, 0);
    // The limit holds for each axis on its own: 10.5 across and 10 down still counts as a press,
    // although the straight distance is about 14.5, while 11 across alone does not.
    drag({300, 300}, {310.5f, 290});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(screen->touches, 2);
}

TEST_F(Views, TheIdleIntervalDoublesUntilATouch) {
    const auto* effects = runningScene()->childrenOfType<TouchEffect_QX_Layer>().at(0);
    // One second past the first interval of 45, which doubles it to 90.
    run(46);
    EXPECT_EQ(effects->idleInterval(), 90);
    tap(kScreenCentre);
    EXPECT_EQ(effects->idleInterval(), 45);
}

TEST_F(Views, RowsAreLaidOutSideBySide) {
    Node* doubled = box(10);
    doubled->setScale(2);
    const std::vector<Node*> row{box(10), doubled, box(30)};
    // The widths are 10, 20 (10 at scale 2) and 30, with two gaps of 5, so 70 in all. Centred on
    // 100 the row starts at 65, which puts the first centre at 70 and the last at 120.
    Game_QX_Tools::NodeAlign(screen, row, {100, 50}, true, 5);
    EXPECT_EQ(row[0]->position(), Point(70, 50));
    EXPECT_EQ(row[2]->position(), Point(120, 50));

    LabelColor* line = LabelColor::create();
    line->setLabelInfo({{{255, 0, 0}, "红色"}, {kWhite, "white"}});
    const std::vector<Node*> pieces = line->children();
    EXPECT_EQ(pieces.at(1)->boundingBox().x, pieces[0]->boundingBox().right());
    EXPECT_EQ(line->size().width, pieces[1]->boundingBox().right());
}

TEST_F(Views, ATypewriterLabelShowsWholeCharacters) {
    int ends = 0;
    AutoShowLabel* label = screen->addAt(AutoShowLabel::create("捕a鱼", 20), {});
    label->start(3, true, [&] { ++ends; });
    // Three characters in three seconds make one per second, so two are shown with the cursor
    // behind them. Counting bytes instead would cut through the Chinese characters, which take
    // three each.
    run(2.2);
    EXPECT_EQ(label->text(), "捕a|");
    run(1.5);
    EXPECT_EQ(label->text(), "捕a鱼");
    EXPECT_EQ(ends, 1);
}

}  // namespace
