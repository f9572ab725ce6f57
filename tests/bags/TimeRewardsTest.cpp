/*
 * Checks the timed gift bags from the first tick of the countdown to the last bag of the day.
 * Earlier play is imitated by recording bags as taken and moving the clock past the next wait,
 * after which the dialog is opened with the seconds left. The tests then watch which button can be
 * touched, the marks and lines on taken bags, the clock text and the coins. The last fixture
 * enters a table with changed channel settings to cover the claim without adverts.
 */
#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "hud/HudTest.h"
#include "lobby/timebags/Time_QX_Rewards.h"
#include "model/reward/TimeBagHelper.h"

using namespace engine;

namespace {

class TimeRewardsTest : public HudTest {
protected:
    // The date helper is given the test clock's time before any dialog opens, so the day's bags
    // are counted against a known date.
    TimeRewardsTest() { Date_QX_Helper::setWebTime(Clock::now()); }
};

Time_QX_Rewards* openBags(int secondsLeft) {
    auto* bags = openDialog<Time_QX_Rewards>();
    bags->SetRemainTime(secondsLeft);
    return bags;
}

// As an earlier stretch of play took them: the next one's wait has gone by since.
void takeBags(int count) {
    for (int bag = 0; bag < count; ++bag) TimeBagHelper::share()->QX_SaveGetBagTimes();
    Clock::advance(std::chrono::seconds(TimeBagHelper::share()->QX_GetCurrentGetTime()));
}

int guideLines(Time_QX_Rewards* bags) {
    int lines = 0;
    for (int bag = 0; bag < TimeBagHelper::kBagsPerDay; ++bag) {
        // Each line has its own tag, counted up from the base. The lines join neighbouring bags,
        // so 2 taken bags show 2 lines but all 8 show only 7.
        lines += bags->widget("Panel_Bags")->childByTag(Time_QX_Rewards::kGuideLineTag + bag) != nullptr;
    }
    return lines;
}

bool glows(Time_QX_Rewards* bags) {
    return bags->widget("Panel_Bags")->childByTag(Time_QX_Rewards::kGlowTag) != nullptr;
}

TEST_F(TimeRewardsTest, WithNoWaitLeftTheNextBagGlowsOnTheFirstTick) {
    takeBags(2);
    Time_QX_Rewards* bags = openBags(0);
    // The countdown moves once a second: with 0 seconds left the bag is still closed at 0.9 s and
    // opens by 1.1 s.
    play("wait 0.9\nexpect untouchable Button_3");
    EXPECT_FALSE(glows(bags));
    play(
        "wait 0.2\nexpect touchable Button_3\nexpect untouchable Button_4\nexpect shown ImgLing2\nexpect hidden "
        "ImgLing3");
    EXPECT_TRUE(glows(bags));
    EXPECT_EQ(guideLines(bags), 2);
}

// The table hands in the seconds that it counts, or none just past midnight after the day's last bag, before its own
// wait for the new day's first has begun.
TEST_F(TimeRewardsTest, TheClockShowsTheWaitFromTheMomentItOpens) {
    const struct {
        int handedIn;
        const char* clock;
    } cases[] = {{30, "下个福袋 00:30"}, {-1, "下个福袋 01:00"}};
    // The text is checked before any time passes, so the clock has to be filled in on opening and
    // not on the first tick. A wait of -1 falls back to the first bag's own minute.
    for (const auto& each : cases) {
        Time_QX_Rewards* bags = openBags(each.handedIn);
        play(formatText("expect text Label_Clock %s", each.clock));
        // The dialog is taken away and given time to go, so that the next turn reads the label of
        // its own dialog.
        bags->destroy();
        run(0.5);
    }
    openBags(-1);
    // The fallback minute is really counted: closed at 60.5 s, open at 61.5 s.
    play("wait 60.5\nexpect untouchable Button_1\nwait 1\nexpect touchable Button_1");
}

TEST_F(TimeRewardsTest, TheEighthBagStopsTheCountdownForTheDay) {
    takeBags(7);
    Time_QX_Rewards* bags = openBags(0);
    // The last bag pays 2000 once. The later poke at the same button must neither open the dialog
    // again nor change the coins.
    play(R"(
        wait 1.1
        note coins
        tap Button_8
        tap ADPop_QX_Dialog/Btn_Get
        wait 0.3
        expect coins +2000
        expect shown ImgLing8
        expect text Label_Clock 今日福袋已领完，明天再来吧
        expect text TimeBag_Text 已领完
        wait 3
        poke Button_8
        wait 1
        expect closed ADPop_QX_Dialog
        expect coins +2000)");
    EXPECT_EQ(bags->remainTime(), 0);
    EXPECT_FALSE(glows(bags));
    EXPECT_EQ(guideLines(bags), 7);
    // With no bag left this reads 8, so it does not give the number still to take.
    EXPECT_EQ(TimeBagHelper::share()->QX_GetRemainTimes(), 8);
}

TEST_F(TimeRewardsTest, AllTakenShowsEveryMarkAndNoGlow) {
    takeBags(8);
    Time_QX_Rewards* bags = openBags(0);
    play("wait 3\nshot all-taken.png");
    for (int bag = 1; bag <= 8; ++bag)
        play(formatText("expect shown ImgLing%d\nexpect untouchable Button_%d", bag, bag));
    EXPECT_EQ(guideLines(bags), 7);
    EXPECT_FALSE(glows(bags));
}

// A channel that marks adverts as 2 has none: the bag is claimed straight away.
class DirectClaimTest : public ScreenTest {
protected:
    DirectClaimTest() {
        std::string channels = Files::read("ChannelConfig.ini").value_or("");
        const size_t mark = channels.find("bAdvertising=1");
        // The 14 characters are the length of "bAdvertising=1". The changed file has to be in
        // place before the settings are loaded and the table is entered.
        if (mark != std::string::npos) channels.replace(mark, 14, "bAdvertising=2");
        writeContent("ChannelConfig.ini", channels);
        EveryTask_QX_Helper::share()->initCfg();
        Date_QX_Helper::setWebTime(Clock::now());
        play("enter table 2");
        SingleGame_QX_Layer::current()->gunLayer()->pausePlayer();
        run(7);
        play("dismiss");
        // Also catches a settings file in which the text to replace was not found.
        EXPECT_EQ(Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising, 2);
    }
};

TEST_F(DirectClaimTest, WithoutAdvertsTheBagIsClaimedByItsOwnTap) {
    openBags(0);
    // The double tap must pay the 100 coins only once, and the clock then moves on to the next
    // bag's wait of two minutes.
    play(R"(
        wait 1.1
        note coins
        double tap Button_1
        wait 0.3
        expect closed ADPop_QX_Dialog
        expect coins +100
        expect text Label_Clock 下个福袋 02:00
        expect text TimeBag_Text 02:00)");
}

}  // namespace
