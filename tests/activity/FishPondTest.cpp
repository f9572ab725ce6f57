/*
 * Tests the fish pond bet from three sides: the model with replies made up by the test, the
 * service asked directly, and both together over HTTP. A cycle lasts three days, two for stakes
 * and one for the draw. A stake costs tickets only once the service accepts it, and a draw pays
 * only an accepted stake on the winning pond. Many checks build a new Ponds, which shows what was
 * saved and not just what a model remembers.
 */
#include "Services/handlers/Handlers.h"
#include "activity/ActivityTest.h"
#include "activity/fishpond/Activity_QX_FishpondOverlordHelper.h"
#include "activity/fishpond/FishpondService.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/settings/Settings.h"
#include "support/ServicesTest.h"

using Ponds = Activity_QX_FishpondOverlordHelper;

// The test answers the model's requests itself. 1 and 2 March are staking days and 3 March a draw day.
class FishPond : public ActivityTest {
protected:
    FishPond() {
        Settings::get().useNoServices();
        useCalendar("[0]\nActiveDate_NEW15_0=2027.3.1-2027.3.30\n");
        // Tops up or takes away, so that each test starts with exactly 100 tickets whatever was
        // saved before.
        Ponds().AddFishTicket(100 - Ponds().GetFishTicketCount());
    }

    static void answer(Ponds& ponds, FishpondRequest request, const std::string& body) {
        // An empty body stands for a failed request and carries status 500; other bodies arrive
        // with 0.
        ponds.QX_CallBackAsyncHttpRes(body, "", request, body.empty() ? 500 : 0);
    }

    static constexpr char kPondFourWins[] = R"({"poolId":4,"awardDate":"2027-3-3"})";
};

TEST_F(FishPond, AnAcceptedStakeCannotBeMovedAndWinsOnceInItsCycle) {
    Ponds ponds;
    // From 10:00 on 1 March the countdown runs to the last second of the 2nd, when staking ends.
    EXPECT_EQ(ponds.QX_GetCountDown(), (Countdown{1, 13, 59, 59}));
    ponds.SetInvestInfo(4, 2);
    // A second choice while the first awaits its answer must change nothing. The tickets stay at
    // 100 until "success" arrives, and then the stake of 2 on pond 4 takes 50.
    ponds.SetInvestInfo(5, 1);
    EXPECT_EQ(ponds.GetFishTicketCount(), 100);
    answer(ponds, kFishpondStake, "success");
    ponds.SetInvestInfo(6, 1);
    EXPECT_EQ(ponds.GetFishTicketCount(), 50);

    loseServerTime();
    Ponds restarted;
    EXPECT_EQ(restarted.QX_GetCountDown(), std::nullopt);
    goToMarch(3);
    EXPECT_EQ(restarted.QX_GetCountDown(), (Countdown{0, 13, 59, 59}));
    // None of these may decide the prize: no reply, a wrong shape, a negative pond, a date that is
    // no text, and the draw of the cycle before.
    for (const char* body : {"", "[4]", R"({"poolId":-4,"awardDate":"2027-3-3"})", R"({"poolId":4,"awardDate":3})",
                             R"({"poolId":4,"awardDate":"2027-2-28"})"}) {
        answer(restarted, kFishpondDraw, body);
        EXPECT_EQ(restarted.GetPrizeInfo(), kPondUndrawn) << body;
    }
    answer(restarted, kFishpondDraw, kPondFourWins);
    EXPECT_TRUE(hub().QX_IsGetActiveTaskPrize(kActivityFishpond));
    EXPECT_EQ(restarted.collectWinnings(), 800000);
    // The same draw arriving again must not bring a collected prize back.
    answer(restarted, kFishpondDraw, kPondFourWins);
    EXPECT_EQ(restarted.collectWinnings(), 0);

    goToMarch(4, "00:00:00");
    // Midnight starts a new cycle, and the new models below show that the cleared marks were saved
    // too.
    EXPECT_TRUE(restarted.QX_CheckActiveInit());
    EXPECT_FALSE(Ponds().GetIsSendFinish());
    EXPECT_FALSE(Ponds().GetIsGetPrizeTime());
}

// The stake's tickets and its mark land as a claim does, both generations alike: a file system whose rename can keep
// neither name (FAT) may lose one save's rename into place in a cut, and the start then places it again from there.
TEST_F(FishPond, AnAcceptedStakeLandsWithBothGenerationsOfItsFilesAlike) {
    Ponds& ponds = *Ponds::share();
    // With the earlier tickets already on disk, the stake gets a commit of its own. After an
    // ordinary save the older generation would still hold the 100 tickets and the newer one 50,
    // which the comparison below would catch.
    ASSERT_TRUE(engine::Files::finishSaves());  // The tickets before the stake.
    ponds.SetInvestInfo(4, 2);
    answer(ponds, kFishpondStake, "success");
    engine::Files::endFrame();
    ASSERT_TRUE(engine::Files::finishSaves());
    for (const std::string name : {"SkillPropInfo.dat", "FishpondOverlord.dat"}) {
        const std::string path = engine::Files::writableFolder() + name;
        EXPECT_EQ(engine::Files::readPath(path + ".prev"), engine::Files::readPath(path)) << name;
    }
}

TEST_F(FishPond, AStakeThatWasNotAcceptedCostsNothingAndCannotWin) {
    Ponds ponds;
    for (const char* body : {"", "outOfActive", "<html>"}) {
        ponds.SetInvestInfo(4, 3);
        ASSERT_EQ(ponds.GetInvestFishpondID(), 4);
        answer(ponds, kFishpondStake, body);
        EXPECT_EQ(ponds.GetInvestFishpondID(), 0) << body;
    }
    // This stake never gets an answer, so it does not count although pond 4 wins: the prize is
    // lost and all 100 tickets remain.
    ponds.SetInvestInfo(4, 3);
    goToMarch(3);
    ponds.QX_GetCountDown();
    answer(ponds, kFishpondDraw, kPondFourWins);
    EXPECT_EQ(ponds.GetPrizeInfo(), kPondLost);
    EXPECT_EQ(ponds.GetFishTicketCount(), 100);
}

// Only the draw of today decides the prize, and only one not yet decided. Each case starts from a record of 50
// tickets on pond 4 whose prize state was saved before the winner was known, as an older save may hold it.
TEST_F(FishPond, ADrawOfAnotherDayClearsThePrizeAndADecidedPrizeStays) {
    struct Case {
        int saved;
        const char* awardDate;
        int prize;
        int coins;
    };
    // The first two cases hold a prize that a draw of another day must reset to undrawn. In the
    // third today's draw finds the prize already collected and pays nothing more. In the last it
    // decides the open prize, and the stake of 2 wins 800000.
    constexpr Case kCases[] = {
        {kPondWon, "2027-2-28", kPondUndrawn, 0},
        {kPondLost, "2027-3-2", kPondUndrawn, 0},
        {kPondCollected, "2027-3-3", kPondCollected, 0},
        {kPondUndrawn, "2027-3-3", kPondWon, 800000},
    };
    goToMarch(3);
    for (const Case& c : kCases) {
        engine::Files::writeSave("FishpondOverlord.dat",
                                 formatText(R"({"m_iFishpondID":4,"m_iTicketCount":2,"m_iGetPrize":%d,)"
                                            R"("m_bSendFinish":true,"m_bIsGetPrizeTime":true,"m_ActiveID":1})",
                                            c.saved));
        Ponds ponds;
        answer(ponds, kFishpondDraw, formatText(R"({"poolId":4,"awardDate":"%s"})", c.awardDate));
        EXPECT_EQ(ponds.GetPrizeInfo(), c.prize) << c.saved << " on " << c.awardDate;
        // The saved state is read before collecting, since collecting changes it.
        EXPECT_EQ(Ponds().GetPrizeInfo(), c.prize) << "as saved, " << c.saved << " on " << c.awardDate;
        EXPECT_EQ(ponds.collectWinnings(), c.coins) << c.saved << " on " << c.awardDate;
    }
}

TEST(FishPondRanking, AReplyOfTheWrongShapeOrWithANegativeAmountIsAFailure) {
    // The part around the rows is well formed, as the empty list that parses shows, so a failure
    // of a body built here is due to its rows alone.
    const auto reply = [](const char* rows) {
        return formatText(R"({"rows":%s,"my":{"myOrder":0,"sumGold":0,"sumAwardNum":0}})", rows);
    };
    EXPECT_TRUE(FishpondRanking::parse(reply("[]")));
    for (const std::string& body : {std::string("[]"), std::string(R"({"rows":[]})"), reply("{}"), reply("[7]"),
                                    reply(R"([{"myOrder":1,"head":1,"sumGold":-5,"sumAwardNum":1,"nickName":"a"}])"),
                                    reply(R"([{"myOrder":1,"head":1,"sumGold":5,"sumAwardNum":1,"nickName":[]}])")}) {
        EXPECT_FALSE(FishpondRanking::parse(body)) << body;
    }
}

// Each request goes to a service that has just started on the same data folder.
class FishPondService : public ActivityTest {
protected:
    static services::Reply ask(const char* type, const std::string& device, int pond = 0, int stake = 0) {
        // Nothing is kept between calls but the files in the data folder, so stakes and draws must
        // survive there.
        const services::Context context{engine::Files::writableFolder(), engine::Clock::now};
        services::Routes routes;
        services::addFishPondService(routes, context);
        return routes.answer({.path = "/fishPool/api",
                              .query = {{"type", type},
                                        {"userId", device},
                                        {"nickName", device},
                                        {"poolId", std::to_string(pond)},
                                        {"ticketNum", std::to_string(stake)}}});
    }
};

TEST_F(FishPondService, TakesStakesForTwoDaysAndRanksTheWinnersOnTheThird) {
    EXPECT_EQ(ask("insertData", "a", 9, 1).status, services::kStatusBadRequest);
    // Every pond gets a stake of 1 and one of 3, so whichever pond is drawn has exactly two
    // winners in a known order.
    for (int pond = 1; pond <= 8; ++pond) {
        EXPECT_EQ(ask("insertData", formatText("modest%d", pond), pond, 1).body, "success");
        EXPECT_EQ(ask("insertData", formatText("rash%d", pond), pond, 3).body, "success");
    }
    goToMarch(2, "23:59:59");
    // In the last second of staking the latest draw is still that of the cycle before, and nobody
    // is ranked yet.
    EXPECT_EQ((*engine::parseJson(ask("lastLog", "a").body))["awardDate"], "2027-02-28");
    EXPECT_TRUE(FishpondRanking::parse(ask("rank", "a").body)->rows.empty());

    skip(1);
    EXPECT_EQ(ask("insertData", "late", 1, 1).body, "outOfActive");
    const Json::Value draw = *engine::parseJson(ask("lastLog", "a").body);
    EXPECT_EQ(draw["awardDate"], "2027-03-03");
    // The request is made as the modest winner of the drawn pond, whose own place must be second,
    // behind the rash one.
    const auto ranking = FishpondRanking::parse(ask("rank", formatText("modest%d", draw["poolId"].asInt())).body);
    ASSERT_TRUE(ranking);
    ASSERT_EQ(ranking->rows.size(), 2u);
    EXPECT_EQ(ranking->rows[0].nickName, formatText("rash%d", draw["poolId"].asInt()));
    EXPECT_EQ(ranking->rows[0].sumGold, Ponds::winningsOfStake(3));
    EXPECT_EQ(ranking->own.myOrder, 2);
    EXPECT_EQ(ranking->own.sumGold, Ponds::winningsOfStake(1));
}

using FishPondOverHttp = ServicesTest;

TEST_F(FishPondOverHttp, TheShippedCalendarAndTheServiceAgreeOnEveryCycleAndOnTheWinnings) {
    Date_QX_Helper::setWebTime(engine::Clock::now());
    // Not the calendar of a test before.
    HolidayActive_QX_Helper::share()->loadConfig();
    Ponds ponds;
    ponds.AddFishTicket(10000);
    int won = 0;
    for (int cycle = 0; cycle < 40 && won == 0; ++cycle) {
        // Even cycles stake on the first day and odd ones on the second. The skips of a cycle add
        // up to three days either way: 0 + 2 + 1 or 1 + 1 + 1.
        skip(cycle % 2 * kActivityDaySeconds);
        ponds.SetInvestInfo(1, 1);
        run(0.1);
        ASSERT_TRUE(ponds.GetIsSendFinish());
        skip((2 - cycle % 2) * kActivityDaySeconds);
        // The result is dropped: the call lets the model notice the draw day, and the run after it
        // gives the reply time to arrive.
        ponds.QX_GetCountDown();
        run(0.1);
        ASSERT_NE(ponds.GetPrizeInfo(), kPondUndrawn);
        won = ponds.collectWinnings();
        skip(kActivityDaySeconds);
    }

    // The reply comes during the run below, so the board must live until then.
    struct Board : WebclientCallback {
        std::optional<FishpondRanking> ranking;
        void QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int, int) override {
            ranking = FishpondRanking::parse(data);
        }
    } board;
    sendFishpondRequest(kFishpondRanking, &board);
    run(0.1);
    ASSERT_TRUE(board.ranking);
    EXPECT_EQ(won, 450000);
    // The model and the service work out the winnings separately, and both must reach the same sum
    // for a stake of 1.
    EXPECT_EQ(board.ranking->own.sumGold, won);
}
