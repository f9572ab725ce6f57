/*
 * Opens the prize dialog with chosen prizes, claims them by button or by waiting, and compares the
 * coin label and the number of claims with what was given. The label is registered with the score
 * proxy, so coins added by the dialog show up in shownCoins(), and claims are counted through the
 * ClickGetPrize notification.
 */
#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/widgets/DigitLabel.h"
#include "engine/widgets/Layout.h"
#include "foundation/text/Format.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/settings/FishSet_QX_Layer.h"
#include "support/ScreenTest.h"

using namespace engine;

class PrizeTest : public ScreenTest {
protected:
    PrizeTest() {
        auto* coins = runningScene()->addAt(Layout::styled<DigitLabel>("digits.gold"), {100, 600});
        // Starting from 100 rather than 0 shows that prizes are added to the balance and do not
        // replace it.
        coins->setText("100");
        GameScoreProxy::share()->addLabelAtlas(emType::Coins, coins);
        Notification_QX_Center::share()->addObserver(runningScene(), "ClickGetPrize", [this] { ++m_claims; });
    }

    static int64_t shownCoins() { return GameScoreProxy::share()->QX_getScore(emType::Coins); }

    int m_claims = 0;
};

TEST_F(PrizeTest, EveryKindHasAPictureAndANameThatItsCaptionStartsWith) {
    for (int type = 0; type < kPrizeTypeCount; ++type) {
        showPrize(Layout::styled("prize"), {type, 3});
        EXPECT_NE(prizeName(type), "") << type;
        EXPECT_THAT(prizeCaption({type, 3}), testing::AnyOf(prizeName(type), prizeName(type) + "x3"));
    }
    EXPECT_EQ(prizeCaption({kPrizeCoins2, 500}), "金币x500");
    EXPECT_EQ(prizeCaption({kPrizePhoneCredit, 1}), "50元话费");
    // An unknown type has an empty name, which leaves just the amount; 120,000 is shortened to 12
    // times 万 (10,000).
    EXPECT_EQ(prizeCaption({-1, 120'000}), "x12万");
}

TEST_F(PrizeTest, TheButtonClaimsOnceAndClosesTheLinkedDialog) {
    auto* linked = openDialog<FishSet_QX_Layer>();
    // The drill with amount 0 gets no slot, so the skill bag moves up into slot 1 and three slots
    // are used. The 30 of the double coins count towards the balance too.
    GetSeaPrize_QX_Layer::open({{kPrizeCoins1, 5000}, {kPrizeDrill0, 0}, {kPrizeSkillBag, 2}, {kPrizeDoubleCoins, 30}})
        ->closeWith(linked);
    play(R"(
        wait 1
        shot three.png
        expect text GetSeaPrize_1 技能包x2
        expect hidden Img_GetSeaPrize_3
        double tap Btn_HolidayActiveLayer_GetSeaPrize
        wait 6
        expect closed GetSeaPrize_QX_Layer
        expect closed FishSet_QX_Layer)");
    // The six seconds of waiting reach past the automatic claim at five, which must not add a
    // second claim after the double tap.
    EXPECT_EQ(m_claims, 1);
    EXPECT_EQ(shownCoins(), 100 + 5000 + 30);
}

TEST_F(PrizeTest, ItsSlotsStandInARowThatFitsTheirNumber) {
    const auto x = [this](int slot) {
        return m_driver.showing(formatText("Img_GetSeaPrize_%d", slot))->worldPosition().x;
    };
    GetSeaPrize_QX_Layer::open({{kPrizeCoins1, 5000}});
    play("wait 1");
    EXPECT_EQ(m_driver.showing("Img_GetSeaPrize_0")->worldPosition(), (Point{560, 250}));
    EXPECT_EQ(m_driver.showing("GetSeaPrize_0")->worldPosition(), (Point{560, 150}));
    EXPECT_EQ(m_driver.showing("Btn_HolidayActiveLayer_GetSeaPrize")->worldPosition(), (Point{560, 100}));
    // The dialog has to be gone before the next one opens, since its slots go by the same names.
    play("tap Btn_HolidayActiveLayer_GetSeaPrize\nwithin 1 closed GetSeaPrize_QX_Layer");

    GetSeaPrize_QX_Layer::open(std::vector<SeaPrizeInfo>(6, {kPrizeSkill0, 1}));
    play("wait 1");
    // Six slots span 800 points, five steps averaging 160. Seven reach from 100 to 1055.
    EXPECT_EQ(x(0), 165);
    EXPECT_EQ(x(5), 965);
    play("tap Btn_HolidayActiveLayer_GetSeaPrize\nwithin 1 closed GetSeaPrize_QX_Layer");

    GetSeaPrize_QX_Layer::open(std::vector<SeaPrizeInfo>(7, {kPrizeSkill0, 1}));
    play("wait 1");
    for (const auto& [slot, at] : {std::pair{0, 100}, {3, 580}, {6, 1055}}) EXPECT_EQ(x(slot), at) << slot;
}

TEST_F(PrizeTest, LeftAloneItClaimsAfterFiveSecondsUnlessToldNotTo) {
    // Eight prizes are given, and the last one, with 7 coins, leaves the balance untouched: 100 +
    // 1,000,000.
    GetSeaPrize_QX_Layer::open(
        {{0, 1}, {4, 2}, {11, 3}, {14, 4}, {15, 5}, {21, 1}, {kPrizeCoins3, 1'000'000}, {kPrizeCoins0, 7}});
    play("wait 4.9\n shot seven.png");
    EXPECT_EQ(m_claims, 0);
    play("wait 0.6\n expect closed GetSeaPrize_QX_Layer");
    EXPECT_EQ(shownCoins(), 100 + 1'000'000);

    GetSeaPrize_QX_Layer::open({{kPrizeCoins0, 1}})->SetAutoGet(false);
    play("wait 10");
    // Still the one claim from the first dialog, after twice the usual delay.
    EXPECT_EQ(m_claims, 1);
}
