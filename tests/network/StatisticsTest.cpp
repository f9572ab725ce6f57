/*
 * Checks that usage counts, play time and update rewards outlast the object that gathered them. A
 * test lets one helper go and makes another, so what the second one knows has come through saved
 * data. Uploads and version replies arrive while run lets time pass, so expectations on them
 * follow a run.
 */
#include "ScriptedWeb.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/statistics/TimeStatistics_QX_Helper.h"
#include "foundation/statistics/UpdateVersion_QX_Helper.h"
#include "support/ServicesTest.h"

using engine::compactJson;
using Version = UpdateVersion_QX_Helper;

namespace {

using StatisticsTest = ServicesTest;

TEST_F(StatisticsTest, CountsSurviveFailedUploadsAndARestartAndArriveOnce) {
    stopServices();
    {
        PanStatistics_QX_Helper statistics;
        statistics.QX_useFunction(1506, 5);
        statistics.QX_onTimer();
        statistics.QX_useFunction(1506, 7);
        statistics.addScore(2, 40);
        statistics.QX_onTimer();  // The first upload is still under way.
        run(5.1);
    }

    startServices();
    PanStatistics_QX_Helper restarted;
    restarted.comeRoom(2);
    run(0.1);
    EXPECT_TRUE(serviceState("usage.json").isNull()) << "two entries wait for the timer";

    // A third entry sends the batch without waiting for the timer. The score of 1506 is 5 + 7 = 12
    // over two uses; 2 has its 40 from addScore, which adds no count, and its one count from
    // comeRoom.
    restarted.comeRoom(3);
    run(0.1);
    EXPECT_EQ(compactJson(serviceState("usage.json")),
              R"({"1506":{"iCount":2,"iScore":12},"2":{"iCount":1,"iScore":40},"3":{"iCount":1,"iScore":0}})");
    EXPECT_TRUE(PanStatistics_QX_Helper().unreported().empty());
}

TEST_F(StatisticsTest, PlayTimeAndTheFirstRunAreKept) {
    {
        TimeStatistics_QX_Helper firstRun;
        // Of these 25 seconds 20 reach the next run: time is saved in steps, and what follows the
        // last step is lost with the object.
        run(25);
    }
    const TimeStatistics_QX_Helper secondRun;
    EXPECT_EQ(secondRun.m_iTime, 20);
    EXPECT_EQ(secondRun.getRegisteredTime(), "2027-3-1 10:00:00");
}

TEST_F(StatisticsTest, TheUpdateRewardComesOncePerLatestVersion) {
    struct Launch {
        const char* running;
        const char* latest;
        bool updateDue;
        int prize;
    };
    // The rows depend on their order, since each launch finds what the one before it saved. The
    // prize taken at 2.0 stays taken, yet 2.1 as the latest version brings a new one.
    const Launch launches[]{
        {"2.0", "2.0", false, Version::kPrizeWaiting},  {"2.0", "2.0", false, Version::kPrizeTaken},
        {"2.0", "2.1", true, Version::kNoPrize},        {"2.0.5", "2.1", false, Version::kNoPrize},
        {"2.10", "2.1", false, Version::kPrizeWaiting}, {"2.10", "2.1", false, Version::kPrizeTaken},
    };
    for (const Launch& launch : launches) {
        SCOPED_TRACE(std::string(launch.running) + " against " + launch.latest);
        m_host.answers[HostCommand::kVersion] = launch.running;
        engine::Files::writePath(servicesFolder() + "versions.json",
                                 R"({"1": {"updateType": 2, "latestVersion": ")" + std::string(launch.latest) + "\"}}");
        startServices();

        Version version;
        version.OnEnter();
        // The reply has not arrived yet, so there is nothing to hint at.
        EXPECT_FALSE(version.IsNeedHint());
        run(0.1);
        EXPECT_EQ(version.isNeedUpdate(), launch.updateDue);
        EXPECT_EQ(version.getUpdatePrizeState(), launch.prize);
        EXPECT_EQ(version.getUpdatePrizeType(), 2);
        if (launch.prize == Version::kPrizeWaiting) version.GetPrize();
    }
}

TEST_F(StatisticsTest, AVersionReplyThatDoesNotParseDecidesNothing) {
    ScriptedWeb web([](auto&, httplib::Response& response) { response.set_content("<html>", "text/html"); });
    Version version;
    version.OnEnter();
    run(0.1);
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_FALSE(version.IsNeedHint());
    // With no save written, the next launch finds no trace of the bad reply.
    EXPECT_FALSE(engine::Files::readSave("VersionInfo.dat"));
}

}  // namespace
