/*
 * Tests the sign-in calendar: its streak prizes, its list of days, and today's sign-in with and
 * without adverts. The inherited signDays fills the shared DailyLand_QX_Helper model, and
 * openCalendar then builds a dialog that shows it, so the model is prepared before the dialog
 * opens. The turn of the month is the exception: there the date moves under an open calendar,
 * which is refreshed through QX_UpdateDailyLand. The server time and the channel switches are
 * shared state as well.
 */
#include "FreeCoinsTest.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "lobby/signin/DailyLand_QX_Layer.h"

using namespace engine;

namespace {

class CalendarTest : public FreeCoinsTest {
protected:
    DailyLand_QX_Layer* openCalendar() {
        auto* calendar = openDialog<DailyLand_QX_Layer>();
        play("wait 0.1");
        return calendar;
    }

    static ListView* days(DailyLand_QX_Layer* calendar) { return calendar->widget<ListView>("ListView_31"); }
};

TEST_F(CalendarTest, TheStreakPrizesShowTheStreakAndWhatIsLeftToClaim) {
    struct Case {
        int streak, barPercent;
    };
    // The bar covers the way from day 7 to day 10 in whole percent: a streak of 8 is 1 of 3 days,
    // 100 / 3 = 33, and 9 gives 66. Day 12 lies past the end and stays at 100.
    for (const auto [streak, barPercent] : {Case{7, 0}, Case{8, 33}, Case{9, 66}, Case{10, 100}, Case{12, 100}}) {
        signDays(1, streak);
        DailyLand_QX_Layer* calendar = openCalendar();
        if (streak == 8) play("shot streak-a-third.png");
        const auto* bar = calendar->widget<LoadingBar>("ProgressBar_Day_6");
        EXPECT_EQ(bar->percent(), barPercent) << streak;
        // What the bar has filled shows between the 7-day and the 10-day prize.
        if (barPercent > 0 && barPercent < 100) {
            // On a track 300 wide, 33 percent would end 99 from its left edge. That end has to
            // clear the 7-day prize by at least 10, or the fill would hardly be seen.
            const Rect track = bar->worldBounds();
            const float filled = track.x + track.width * static_cast<float>(barPercent) / 100;
            EXPECT_GE(filled - calendar->root()->find<Widget>("Btn_Award_5")->worldBounds().right(), 10) << streak;
            EXPECT_LE(filled, calendar->root()->find<Widget>("Btn_Award_6")->worldBounds().x) << streak;
        }
        calendar->removeFromParent();
    }

    signDays(1, 3);
    DailyLand_QX_Helper* model = DailyLand_QX_Helper::share();
    // Prize 0 taken, prize 1 open and prize 2 left alone put three states side by side in one
    // dialog.
    model->QX_SetContinuSignTask(0, RewardStatus::Claimed);
    model->QX_SetContinuSignTask(1, RewardStatus::Claimable);
    DailyLand_QX_Layer* calendar = openCalendar();
    play(R"(
        expect untouchable Btn_Award_0
        expect touchable Btn_Award_1
        expect untouchable Btn_Award_2
        expect shown Img_Day_1
        expect hidden Img_Day_2
        expect text AtlasLabel_MaxContinuDay 3
        note coins
        double tap Btn_Award_1
        expect coins +300
        expect untouchable Btn_Award_1)");
    // Grey marks a claimed prize, including the one the script has just taken. Prize 2 is
    // untouchable too but keeps its full colour, since it was not claimed.
    EXPECT_EQ(calendar->widget("Btn_Award_0")->color(), (Color{190, 190, 190}));
    EXPECT_EQ(calendar->widget("Btn_Award_1")->color(), (Color{190, 190, 190}));
    EXPECT_EQ(calendar->widget("Btn_Award_2")->color(), kWhite);
    EXPECT_EQ(model->QX_GetContinuSignTask(1).cbStatus, RewardStatus::Claimed);
}

TEST_F(CalendarTest, TheListHasACardForEachDayOfTheMonthAndShowsToday) {
    play("skip 2028-01-03 10:00:00");
    signDays(1, 2);
    DailyLand_QX_Layer* calendar = openCalendar();
    EXPECT_EQ(days(calendar)->itemCount(), 31u);
    EXPECT_EQ(days(calendar)->offset(), 0) << "the first week is in view";
    calendar->removeFromParent();

    // The model still has days 1 and 2 signed. Cells count from zero, so Cell[1] is day 2, Cell[2]
    // is day 3 and Cell[30] is day 31.
    play("skip 2028-01-31 10:00:00");
    calendar = openCalendar();
    EXPECT_EQ(days(calendar)->offset(), days(calendar)->maxOffset());
    play(R"(
        expect shown Cell[1]/Img_Sign
        expect hidden Cell[2]/Img_Sign
        expect text Cell[30]/Label_Day 31)");

    // The calendar that stays open into February starts the new month with its 29 days.
    play("skip 2028-02-01 00:00:05");
    // None of January's signs may carry over: the total becomes 0 and Cell[1], marked a moment
    // ago, loses its mark.
    calendar->QX_UpdateDailyLand();
    EXPECT_EQ(days(calendar)->itemCount(), 29u);
    play(R"(
        expect text AtlasLabel_Month 2
        expect text AtlasLabel_MaxTotalDay 0
        expect hidden Cell[1]/Img_Sign
        expect touchable Btn_DailyLandLayer_DailySign)");
    EXPECT_EQ(DailyLand_QX_Layer::GetIconImgName(kPrizeSkillBag), "Img_UserInfo_SkillBag.png");
}

TEST_F(CalendarTest, TodaysSignInWaitsForTheAdvertPopUpAndNeedsTheServerTime) {
    openCalendar();
    play(R"(
        note coins
        tap Btn_DailyLandLayer_DailySign
        until ADPop_QX_Dialog
        expect coins same
        tap ADPop_QX_Dialog/Btn_Close
        within 1 closed ADPop_QX_Dialog
        expect coins same
        expect touchable Btn_DailyLandLayer_DailySign)");

    // With the server time at 0 the tap has to stop before the advert opens, and the player reads
    // that there is no connection.
    Date_QX_Helper::setWebTime(0);
    play(R"(
        tap Btn_DailyLandLayer_DailySign
        expect says 网络未连接
        expect closed ADPop_QX_Dialog
        expect coins same)");
}

TEST_F(CalendarTest, WithoutAdvertsTodaysSignInPaysAtOnce) {
    setChannel({"bAdvertising=0"});
    openCalendar();
    play(R"(
        note coins
        note shown Cell[0]/Label_Count
        double tap Btn_DailyLandLayer_DailySign
        expect closed ADPop_QX_Dialog
        expect coins +@Cell[0]/Label_Count
        expect shown Cell[0]/Img_Sign
        expect untouchable Btn_DailyLandLayer_DailySign)");
    // With no day missed it stays, grey.
    const auto* sign = dynamic_cast<const Button*>(m_driver.showing("Btn_DailyLandLayer_DailySign"));
    // The cast gives null for a widget of another type as well, so the test stops here before the
    // pointer is used.
    ASSERT_TRUE(sign);
    EXPECT_FALSE(sign->isBright());
    EXPECT_EQ(sign->color(), (Color{150, 150, 150}));
}

// A layout may give its close button any tag, even that of a prize.
TEST_F(CalendarTest, ClosingClaimsNothing) {
    signDays(1, 2);
    DailyLand_QX_Helper::share()->QX_SetContinuSignTask(0, RewardStatus::Claimable);
    DailyLand_QX_Layer* calendar = openCalendar();
    // The first prize is claimable and the close button now carries its tag, so a handler that
    // went by the tag alone would pay out on closing.
    calendar->widget("Btn_DailyLandLayer_Close_X")->setTag(DailyLand_QX_Layer::kFirstStreakTag);
    play(R"(
        note coins
        tap Btn_DailyLandLayer_Close_X
        expect closed DailyLand_QX_Layer
        expect coins same)");
    // The status is checked besides the coins, because a prize could be marked as claimed without
    // paying.
    EXPECT_EQ(DailyLand_QX_Helper::share()->QX_GetContinuSignTask(0).cbStatus, RewardStatus::Claimable);
}

}  // namespace
