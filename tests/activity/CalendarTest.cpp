/*
 * Checks which activities the hub holds open at a given server time, and what follows from that
 * for countdowns, buttons, prizes and save files. Tests under the Calendar alias run on the
 * fixture's calendar of March 2027, while ShippedCalendar uses the plain engine fixture and so
 * reads the calendar of the content. Several tests build a new helper next to the shared one, to
 * see what a restarted game would load. Whether a test moves the time with goTo or with setWebTime
 * alone matters, since only goTo also tells the hub.
 */
#include <numeric>

#include "activity/ActivityTest.h"
#include "activity/expendback/Activity_QX_ExpendBackHelper.h"
#include "activity/festival/Activity_QX_FestivalHelper.h"
#include "engine/storage/Files.h"
#include "foundation/notify/Notification_QX_Center.h"

using Calendar = ActivityTest;
using ShippedCalendar = EngineTest;

TEST_F(Calendar, ARangeRunsFromMidnightToTheEndOfItsLastDay) {
    const std::pair<const char*, bool> moments[] = {{"2027-02-28 23:59:59", false}, {"2027-03-01 00:00:00", true},
                                                    {"2027-03-10 23:59:59", true},  {"2027-03-11 00:00:00", false},
                                                    {"2027-03-21 00:00:00", true}};
    for (const auto& [time, open] : moments) {
        goTo(time);
        EXPECT_EQ(hub().IsOpenHolidayActive(kActivityFestival), open) << time;
        // The match tasks stay closed although the fixture gives them the festival's dates, and
        // the sea lottery is open at each of these moments although the fixture gives it none.
        EXPECT_FALSE(hub().IsOpenHolidayActive(kActivityMatchTasks));
        EXPECT_TRUE(hub().IsOpenHolidayActive(kActivitySeaLottery));
    }

    goToMarch(8, "21:30:15");
    EXPECT_EQ(hub().GetHolidayActiveDate(kActivityFestival), "2027.3.1-2027.3.10");
    // Days count from 0, so 8 March is day 7 of a range that began on the 1st. The countdown runs
    // to 23:59:59 on the 10th: 21:30:15 plus 2:29:44, and two days.
    EXPECT_EQ(hub().GetHolidayTaskTheDay(kActivityFestival), 7);
    EXPECT_EQ(hub().QX_GetCountDown(kActivityFestival), (Countdown{2, 2, 29, 44}));
    EXPECT_TRUE(hub().IsGetPrizeDay(kActivityFestival));
    goToMarch(11);
    // A range that is over counts down to zeros, while an unknown server time, below, gives no
    // countdown.
    EXPECT_EQ(hub().QX_GetCountDown(kActivityFestival), Countdown{});

    loseServerTime();
    EXPECT_FALSE(hub().IsOpenHolidayActive(kActivityFestival));
    EXPECT_EQ(hub().QX_GetCountDown(kActivityFestival), std::nullopt);
    EXPECT_EQ(hub().GetHolidayTaskTheDay(kActivityFestival), kNoActivityDay);
}

TEST_F(Calendar, ADownloadReplacesItAndMalformedRangesNeverMatch) {
    // No date, a single date, and zeros with an overflowing year must all be passed over. The
    // entry in slot 4 still counts with the slots before it left out, and its one-day range covers
    // 1 March, where the fixture left the time.
    writeContent("HolidayActive_New.ini",
                 "[0]\nActiveDate_NEW1_0=soon\nActiveDate_NEW1_1=2027.3.1\nActiveDate_NEW1_2=0.0.0-99999999999.1.1\n"
                 "ActiveDate_NEW14_4=2027.3.1-2027.3.1\nActiveAgain=3\n");
    // The hub is not reloaded by hand here: the notification alone must make it read the new text.
    postNotification("DownloadFinish");
    EXPECT_FALSE(hub().IsOpenHolidayActive(kActivityFestival));
    EXPECT_TRUE(hub().IsOpenHolidayActive(14));
    EXPECT_EQ(hub().GetHolidayActiveCfg().activeAgain, 3);
    for (int index : {-1, kActivityCount}) EXPECT_FALSE(hub().IsOpenHolidayActive(index));
}

TEST_F(Calendar, TheRollingGroupsTakeTurnsFromTheFirstLaunch) {
    // Turns are measured from the hour of the first launch, not from midnight: five days from
    // 10:00 on the 1st end at 10:00 on the 6th, and a second later the first group shows its next
    // range. Each group returns after 12 days, so the first starts on the 1st, 13th and 25th.
    const struct {
        int day;
        const char* time;
        const char* first;
        const char* second;
    } turns[] = {
        {1, "09:59:00", "2027.3.1-2027.3.5", "2027.2.22-2027.2.28"},
        {1, "10:00:01", "2027.3.1-2027.3.5", "2027.3.6-2027.3.12"},
        {6, "10:00:00", "2027.3.1-2027.3.5", "2027.3.6-2027.3.12"},
        {6, "10:00:01", "2027.3.13-2027.3.17", "2027.3.6-2027.3.12"},
        {26, "12:00:00", "2027.3.25-2027.3.29", "2027.3.30-2027.4.5"},
    };
    for (const auto& turn : turns) {
        goToMarch(turn.day, turn.time);
        const HolidayActiveCfg calendar = HolidayActive_QX_Helper().GetHolidayActiveCfg();
        EXPECT_EQ(calendar.dates[kActivityLuckyEgg][0].text(), turn.first);
        EXPECT_EQ(calendar.dates[kActivityCrazyPan][0].text(), turn.second);
    }
}

TEST_F(Calendar, TheTurnsGoOnInAGameThatRunsForDays) {
    const std::pair<const char*, bool> moments[] = {
        {"2027-03-14 09:00:00", true}, {"2027-03-19 09:00:00", false}, {"2027-03-26 09:00:00", true}};
    for (const auto& [time, firstGroup] : moments) {
        // Only the server time moves, without the hub's callback, so the question itself must
        // bring the turns up to date.
        Date_QX_Helper::setWebTime(localTime(time));
        EXPECT_EQ(hub().IsOpenHolidayActive(kActivityLuckyEgg), firstGroup) << time;
        EXPECT_EQ(hub().IsOpenHolidayActive(kActivityCrazyPan), !firstGroup) << time;
    }
}

TEST_F(Calendar, OpenActivitiesCloseRanksOnTheButtons) {
    std::vector<int> firstFive;
    for (int position = 0; position < 5; ++position) firstFive.push_back(hub().GetActive_BtnPos(position));
    // The fixture gives higher indices earlier places, so the open activities come out in falling
    // order with no gaps for closed ones.
    EXPECT_THAT(firstFive, testing::ElementsAre(18, 16, 11, 10, 9));
    EXPECT_EQ(hub().GetBtnPos_Active(kActivityFishOverlord), 5);
    EXPECT_EQ(hub().GetActive_BtnPos(5), kNoActivity);
    EXPECT_EQ(hub().GetBtnPos_Active(kActivityPayBack), kNoActivity);
}

TEST_F(Calendar, AnOfflineStartLosesNothingEvenBeforeTheHubHearsOfTheTime) {
    goToMarch(7);
    Activity_QX_ExpendBackHelper().CheckExpendBack(400000);

    loseServerTime();
    Activity_QX_ExpendBackHelper rebate;
    EXPECT_FALSE(rebate.QX_CheckActiveInit());
    // Spent while the time is unknown, this 1 must neither be counted nor overwrite the 400000
    // already saved.
    rebate.CheckExpendBack(1);

    Date_QX_Helper::setWebTime(localTime("2027-03-08 09:00:00"));
    EXPECT_FALSE(rebate.QX_CheckActiveInit());
    EXPECT_EQ(rebate.GetExpendScore(), 400000);
    // The file is named after the first day of the running period, 6 to 12 March.
    EXPECT_EQ(HolidayActive_QX_Helper().QX_GetActiveFile(kActivityExpendBack), "ExpendBack2027-3-6.dat");
}

TEST_F(Calendar, ALapsedPrizeLightsNoDotInTheNextPeriod) {
    goToMarch(7);
    Activity_QX_ExpendBackHelper::share()->CheckExpendBack(400000);
    EXPECT_TRUE(hub().QX_IsGetActiveTaskPrize(kActivityExpendBack));
    // The 18th opens the same group's next period, and the shared model still holds the prize of
    // the last one.
    goToMarch(18);
    EXPECT_FALSE(hub().QX_IsGetActiveTaskPrize(kActivityExpendBack));
}

TEST_F(Calendar, AStoredNameCannotLeadAModelToAnotherFile) {
    hub().QX_SetActiveFile(kActivityFestival, "VipLevel.dat");
    loseServerTime();
    Activity_QX_FestivalHelper().AddFestivalScore(10);
    EXPECT_EQ(engine::Files::readSave("VipLevel.dat"), std::nullopt);
}

TEST_F(Calendar, TheLentCannonGoesBackOnceAfterADay) {
    hub().SetGunTaskStatus(0, 1);
    hub().SetGunTaskStatus(0, 2);
    goToMarch(2);
    EXPECT_FALSE(HolidayActive_QX_Helper().IsSetGunTaskStatus());
    // Exactly 24 hours are not enough; one second more is. The second question gets false from a
    // new helper, so the return must have been saved.
    skip(1);
    EXPECT_TRUE(HolidayActive_QX_Helper().IsSetGunTaskStatus());
    EXPECT_FALSE(HolidayActive_QX_Helper().IsSetGunTaskStatus());
}

TEST_F(ShippedCalendar, KeepsSeveralActivitiesOpenForYearsAndOpensEachThatHasAPage) {
    auto& hub = *HolidayActive_QX_Helper::share();
    std::set<int> opened;
    // Each step is 2000 seconds short of five days, so the samples also drift through the hours of
    // the day.
    for (int64_t now = localTime("2026-12-26 18:00:00"); now < localTime("2031-01-01 00:00:00"); now += 5 * 86000) {
        Date_QX_Helper::setWebTime(now);
        hub.loadConfigOnSeverCallBack();
        int open = 0;
        for (int index = 1; index < kActivityCount; ++index) {
            if (!hub.IsOpenHolidayActive(index)) continue;
            opened.insert(index);
            ++open;
        }
        ASSERT_GE(open, 6) << Date_QX_Helper::FormatToDay(now);
    }
    EXPECT_THAT(opened, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15, 16, 18));

    std::array<int, kActivityCount> places;
    std::iota(places.begin(), places.end(), 0);
    // Each place must occur exactly once, or two activities would claim one button.
    EXPECT_THAT(hub.GetHolidayActiveCfg().buttonOrder, testing::UnorderedElementsAreArray(places));
}
