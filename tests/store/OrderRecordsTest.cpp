#include <gmock/gmock.h>

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/storage/Base64.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "store/orders/IDFA_QX_Helper.h"
#include "store/orders/Pay_QX_Helper.h"
#include "store/orders/ReissueOrder_QX_Helper.h"
#include "support/FullDisk.h"
#include "support/KilledCommit.h"
#include "support/ServicesTest.h"

using testing::ElementsAre;

namespace {

constexpr int kDay = 24 * 3600;

class OrderRecordsTest : public ServicesTest {
protected:
    void reconcile() {
        m_orders.QX_SendPayRecord();
        run(0.1);
    }

    // From the file as it lies on disk, oldest first: "order:state".
    static std::vector<std::string> savedRecords(const std::string& file = "IDFA_1.dat") {
        std::vector<PayRecord> saved;
        readFields(engine::Files::readPath(engine::Files::writableFolder() + file).value_or(""),
                   [&saved](SaveFields& f) { f("m_vecPayRecord", saved); });
        std::vector<std::string> records;
        for (const PayRecord& record : saved) {
            records.push_back(record.strPayOrderNum + ":" + std::to_string(record.iState));
        }
        return records;
    }

    static Json::Value report(const std::string& type) { return serviceState("devices/TEST-DEVICE.json")[type]; }
    static int64_t coins() { return UserScore_QX_Helper::share()->getMeScore()->lScore; }

    IDFA_QX_Helper& m_orders = *IDFA_QX_Helper::share();
};

TEST_F(OrderRecordsTest, APaidOrderWhoseAnswerWasLostIsCreditedOnce) {
    FishSpace::Fishes_QX_ManageServer::share();
    const int64_t before = coins();
    m_orders.QX_AddPayRecord("cancelled", "kt001");
    m_orders.QX_AddPayRecord("paid&lost#1", "kt002");
    m_orders.QX_AddPayRecord("pending", "kt004");
    ASSERT_TRUE(bookPaidOrder("paid&lost#1"));

    reconcile();
    reconcile();
    EXPECT_EQ(coins(), before + 60000);
    EXPECT_THAT(savedRecords(), ElementsAre("cancelled:0", "paid&lost#1:1", "pending:0"));
}

// A record whose code was damaged into another offer of the same price is credited as the offer that was booked.
TEST_F(OrderRecordsTest, AnOrderIsCreditedAsTheOfferBookedWhateverItsRecordSays) {
    FishSpace::Fishes_QX_ManageServer::share();
    const int64_t before = coins();
    m_orders.QX_AddPayRecord("damaged", "kt011");  // 66,000 coins for 6; kt002 gives 60,000 for 6.
    ASSERT_TRUE(m_services->openOrder("damaged", 6, "kt002"));
    ASSERT_TRUE(m_services->bookPaidOrder("damaged", 6));

    reconcile();
    EXPECT_EQ(coins(), before + 60000);
    EXPECT_THAT(savedRecords(), ElementsAre("damaged:1"));
}

// On a full disk the credit and the settlement stay off the disk together: the order stays open on disk for the
// next start, this run credits it once, and the held commit lands whole as soon as there is room.
TEST_F(OrderRecordsTest, ACreditThatCannotBeSavedLeavesItsOrderOpenOnDiskUntilItIs) {
    FishSpace::Fishes_QX_ManageServer::share();
    const int64_t before = coins();
    m_orders.QX_AddPayRecord("paid", "kt002");
    ASSERT_TRUE(bookPaidOrder("paid"));

    onFullDisk([this] {
        reconcile();
        reconcile();
    });
    EXPECT_EQ(coins(), before + 60000);
    EXPECT_THAT(savedRecords(), ElementsAre("paid:0"));
    EXPECT_FALSE(m_orders.QX_IsNeedRecord());
    EXPECT_FALSE(onFullDisk([this] { return m_orders.QX_AddPayRecord("refused", "kt001"); }));

    run(1.5);
    EXPECT_THAT(savedRecords(), ElementsAre("paid:1"));
    EXPECT_TRUE(engine::Files::isSaved("UserDefaults.json"));
    reconcile();
    EXPECT_EQ(coins(), before + 60000);
}

// Both generations hold the latest records: damage of the file neither loses an open record nor revives a settled one.
TEST_F(OrderRecordsTest, AnOpenRecordSurvivesDamageOfItsFile) {
    m_orders.QX_AddPayRecord("settled", "kt001");
    m_orders.QX_SetPayRecord("settled");
    m_orders.QX_AddPayRecord("open", "kt002");
    EXPECT_THAT(savedRecords("IDFA_1.dat.prev"), ElementsAre("settled:1", "open:0"));
    const std::string text = engine::Files::readSave("IDFA_1.dat").value();
    for (const std::string& damage : {text.substr(0, text.size() / 2), std::string(), std::string(text.size(), '\x7f'),
                                      std::string(text).replace(text.find("\"iState\":0"), 10, "\"iState\":\"0\"")}) {
        ASSERT_TRUE(engine::Files::writePath(engine::Files::writableFolder() + "IDFA_1.dat", damage));
        const IDFA_QX_Helper restarted;
        EXPECT_TRUE(restarted.QX_IsNeedRecord());
        ASSERT_EQ(restarted.payRecords().size(), 2u);
        EXPECT_EQ(restarted.payRecords()[0].iState, PayRecord::kCredited);
        EXPECT_EQ(restarted.payRecords()[1].iState, PayRecord::kOpen);
    }
}

// A state that cannot be read in any generation is taken neither as open nor as settled: the order service is asked,
// and for a paid order the purse tells whether its coins are in it. A purse of a build that did not list them cannot
// tell, and the record is settled without a credit rather than credited twice.
TEST_F(OrderRecordsTest, ARecordWhoseStateCannotBeReadIsCreditedOnlyWhenThePurseLacksIt) {
    FishSpace::Fishes_QX_ManageServer::share();
    bookPaidOrder("paid");
    const auto creditOf = [this](const std::string& state) {
        const std::string file =
            R"({"m_vecPayRecord":[{"strPayOrderNum":"paid","strPaySignNum":"kt002","iState":)" + state + "}]}";
        engine::Files::removeSave("IDFA_1.dat");
        EXPECT_TRUE(engine::Files::writePath(engine::Files::writableFolder() + "IDFA_1.dat", file));
        IDFA_QX_Helper restarted;
        EXPECT_TRUE(restarted.QX_IsNeedRecord()) << state;
        const int64_t before = coins();
        restarted.QX_SendPayRecord();
        run(0.1);
        EXPECT_FALSE(restarted.QX_IsNeedRecord()) << state;
        return coins() - before;
    };
    EXPECT_EQ(creditOf("null"), 60000);
    for (const char* state : {"\"1\"", "1e23", "-1", "null"}) EXPECT_EQ(creditOf(state), 0) << state;

    // The purse of an older build, without the list of its credits, and another paid order.
    bookPaidOrder("older");
    engine::UserDefaults::remove("__DATA_SIGN_USERSCORE_CHECK__");
    engine::UserDefaults::remove("__DATA_SIGN_CREDITED_ORDERS__");
    const std::string file = R"({"m_vecPayRecord":[{"strPayOrderNum":"older","strPaySignNum":"kt002"}]})";
    ASSERT_TRUE(engine::Files::writePath(engine::Files::writableFolder() + "IDFA_1.dat", file));
    IDFA_QX_Helper restarted;
    const int64_t before = coins();
    restarted.QX_SendPayRecord();
    run(0.1);
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(restarted.QX_IsNeedRecord());
}

// One flipped bit of a settled record's state, in a file without its check (as older builds wrote it), revives it:
// the purse, which lists the order among its credits, keeps it from being credited twice. One of an open record's
// pay code credits the product at the price that the service booked.
TEST_F(OrderRecordsTest, ARecordRevivedOrRecodedByDamageIsCreditedAsTheServiceBookedIt) {
    FishSpace::Fishes_QX_ManageServer::share();
    m_orders.QX_AddPayRecord("settled", "kt044");
    ASSERT_TRUE(bookPaidOrder("settled", 12));
    reconcile();
    const int64_t credited = coins();
    m_orders.QX_AddPayRecord("open", "kt044");
    ASSERT_TRUE(bookPaidOrder("open", 12));
    const std::string file =
        R"({"m_vecPayRecord":[{"iCount":1,"iState":0,"strPayOrderNum":"settled","strPaySignNum":"kt044"},)"
        R"({"iCount":0,"iState":0,"strPayOrderNum":"open","strPaySignNum":"kt046"}]})";
    engine::Files::removeSave("IDFA_1.dat");
    ASSERT_TRUE(engine::Files::writePath(engine::Files::writableFolder() + "IDFA_1.dat", file));
    IDFA_QX_Helper restarted;
    restarted.QX_SendPayRecord();
    run(0.1);
    EXPECT_EQ(coins() - credited, 240000) << "once, and as the 12 yuan's kt044";
    EXPECT_FALSE(restarted.QX_IsNeedRecord());
}

// Killed at any step of the commit that credits a paid order, the next start finds the coins and the settled record
// together, or neither: the order is then credited once more, never twice.
TEST_F(OrderRecordsTest, AKillWhileAnOrderIsCreditedNeverCreditsItTwice) {
    FishSpace::Fishes_QX_ManageServer::share();
    m_orders.QX_AddPayRecord("paid", "kt002");
    const auto coinsOnDisk = [] {
        const auto values = engine::parseJson(
            engine::Files::readPath(engine::Files::writableFolder() + "UserDefaults.json").value_or(""));
        UserScoreStatus score;
        UserScore_QX_Helper::CharToUserScore(score, ParseData((*values)["__DATA_SIGN_USERSCORESTATUS__"].asString()));
        return score.lScore;
    };
    const int64_t before = coinsOnDisk();
    std::set<std::vector<std::string>> seen;
    int step = 0;
    // The order service's answer, as it reaches the game.
    while (killedAtCommitStep(step, [this] { m_orders.QX_CallBackAsyncHttpRes("paid", "", 6, 0); })) {
        restartSaves();
        const std::vector<std::string> found{std::to_string(coinsOnDisk() - before), savedRecords().at(0)};
        EXPECT_THAT(found, testing::AnyOf(ElementsAre("0", "paid:0"), ElementsAre("60000", "paid:1"))) << step;
        seen.insert(found);
        ++step;
    }
    EXPECT_GT(step, 10);
    EXPECT_EQ(seen.size(), 2u);
}

// The commit that credits an order writes both generations of each of its files alike: damage of the purse's or the
// VIP's file after it falls back to a generation that holds the purchase, as the settled record does.
TEST_F(OrderRecordsTest, DamageAfterACreditCannotFallBackToThePurseFromBeforeIt) {
    FishSpace::Fishes_QX_ManageServer::share();
    m_orders.QX_AddPayRecord("paid", "kt002");
    ASSERT_TRUE(bookPaidOrder("paid"));
    reconcile();
    ASSERT_THAT(savedRecords(), ElementsAre("paid:1"));
    for (const std::string name : {"UserDefaults.json", "VipLevel.dat", "IDFA_1.dat"}) {
        const std::string path = engine::Files::writableFolder() + name;
        const auto file = engine::Files::readPath(path);
        ASSERT_TRUE(file) << name;
        EXPECT_EQ(engine::Files::readPath(path + ".prev"), file) << name;
    }
}

TEST_F(OrderRecordsTest, OneSuccessSettlesOnlyTheNewestOpenRecordOfItsText) {
    for (const char* code : {"kt001", "kt002", "kt003"}) m_orders.QX_AddPayRecord("same", code);
    ASSERT_TRUE(bookPaidOrder("same"));
    reconcile();
    EXPECT_THAT(savedRecords(), ElementsAre("same:0", "same:0", "same:1"));

    int kind = 0, price = 0, amount = 0;
    bool handled = true;
    EXPECT_FALSE(m_orders.QX_GetPayValue("other", kind, price, amount, handled));
    EXPECT_TRUE(m_orders.QX_GetPayValue("same", kind, price, amount, handled));
    EXPECT_EQ(std::tuple(kind, price, amount, handled), std::tuple(1, 6, 60000, false));
    m_orders.QX_SetPayRecord("same");
    EXPECT_THAT(savedRecords(), ElementsAre("same:0", "same:1", "same:1"));

    m_orders.QX_SetPayRecord("same");
    m_orders.QX_GetPayValue("same", kind, price, amount, handled);
    EXPECT_TRUE(handled);
}

// An open record stays until the service names it, however many answers pass; the cap on records drops settled ones,
// the oldest first, and never an open one.
TEST_F(OrderRecordsTest, AnOpenRecordOutlivesEveryAnswerAndTheCapDropsSettledOnesFirst) {
    FishSpace::Fishes_QX_ManageServer::share();
    std::vector<std::string> open;
    for (int i = 0; i < 31; ++i) {
        m_orders.QX_AddPayRecord(std::to_string(i), "kt002");
        if (i % 2) m_orders.QX_SetPayRecord(std::to_string(i));
        if (i % 2 == 0) open.push_back(std::to_string(i) + ":0");
    }
    Server_QX_Config::share()->SetChannelCfgAllOpen(false);
    reconcile();
    EXPECT_EQ(savedRecords().size(), 31u);

    Server_QX_Config::share()->SetChannelCfgAllOpen(true);
    stopServices();
    reconcile();
    startServices();
    for (int answer = 0; answer < 10; ++answer) reconcile();
    EXPECT_EQ(savedRecords(), open);

    ASSERT_TRUE(bookPaidOrder("0"));
    const int64_t before = coins();
    reconcile();
    EXPECT_EQ(coins() - before, 60000);
    EXPECT_EQ(savedRecords().front(), "0:1");
}

// An order text as the host makes them: a device, a time and a count. Some 47 of them fill one request.
std::string hostOrder(int count) {
    return "A1B2C3T1798000000N" + std::to_string(count);
}

// A paid order whose answer was lost, and cancelled purchases after it that stay open for good: the open records are
// asked about in turn, so that a return to the game credits the paid one behind 60 of them, and the returns after a
// restart reach it behind 400, more than one return asks about.
TEST_F(OrderRecordsTest, APaidOrderBehindManyCancelledOnesIsCreditedOnReturns) {
    FishSpace::Fishes_QX_ManageServer::share();
    ReissueOrder_QX_Helper::share();
    m_orders.QX_AddPayRecord(hostOrder(0), "kt002");
    ASSERT_TRUE(bookPaidOrder(hostOrder(0)));
    for (int i = 1; i <= 60; ++i) m_orders.QX_AddPayRecord(hostOrder(i), "kt001");
    int64_t before = coins();
    postNotification("BackGame");
    run(80);
    EXPECT_EQ(coins() - before, 60000) << "behind 60 cancelled orders";
    EXPECT_THAT(savedRecords(), testing::Not(testing::Contains(hostOrder(0) + ":0")));

    m_orders.QX_AddPayRecord(hostOrder(1000), "kt002");
    ASSERT_TRUE(bookPaidOrder(hostOrder(1000)));
    for (int i = 1001; i <= 1400; ++i) m_orders.QX_AddPayRecord(hostOrder(i), "kt001");
    before = coins();
    int returns = 0;
    while (coins() == before && returns < 2) {
        ++returns;
        IDFA_QX_Helper restarted;
        for (int request = 0; request < 5; ++request) {
            restarted.QX_SendPayRecord();
            run(0.1);
        }
    }
    EXPECT_EQ(coins() - before, 60000) << "behind 400 cancelled orders, after " << returns << " returns";

    // A purchase whose answer was just lost is asked about first, in a question that stops as soon as its list of
    // orders is longer than 1,024 characters.
    IDFA_QX_Helper restarted;
    restarted.QX_AddPayRecord(hostOrder(2000), "kt002");
    ASSERT_TRUE(bookPaidOrder(hostOrder(2000)));
    std::map<std::string, int> askedBefore;
    for (const PayRecord& record : restarted.payRecords()) askedBefore[record.strPayOrderNum] = record.iAsked;
    before = coins();
    restarted.QX_SendPayRecord();
    run(0.1);
    EXPECT_EQ(coins() - before, 60000);
    size_t list = 0, longest = 0;
    for (const PayRecord& record : restarted.payRecords()) {
        if (record.iAsked == askedBefore[record.strPayOrderNum]) continue;
        list += record.strPayOrderNum.size() + 1;
        longest = std::max(longest, record.strPayOrderNum.size() + 1);
    }
    EXPECT_GT(list, 1024u);
    EXPECT_LE(list, 1024u + longest);
}

// A question that the service refuses is counted all the same, and an order text longer than a whole list is asked
// about alone: the service refuses this one, and the next question asks about the others.
TEST_F(OrderRecordsTest, AQuestionNeverAnsweredHoldsUpNoneOfTheOthers) {
    FishSpace::Fishes_QX_ManageServer::share();
    m_orders.QX_AddPayRecord(hostOrder(0), "kt002");
    ASSERT_TRUE(bookPaidOrder(hostOrder(0)));
    m_orders.QX_AddPayRecord(std::string(5000, 'X'), "kt001");
    const int64_t before = coins();
    reconcile();
    EXPECT_EQ(coins(), before);
    reconcile();
    EXPECT_EQ(coins() - before, 60000);
}

// Turned-down purchases are never dropped, so their records are bounded by refusing a purchase, whatever the host's
// order texts: 4 MB of them leave room for one more, 8.4 MB (as a build without the bound may have left) do not; the
// purchase is refused, and every record is kept, asked about and credited once paid.
TEST_F(OrderRecordsTest, RecordsThatWouldOutgrowTheirFileRefuseAPurchaseAndDropNone) {
    FishSpace::Fishes_QX_ManageServer::share();
    const std::string longOrder(4000, 'L');
    for (const auto& [records, room] : {std::pair(1000, true), std::pair(2100, false)}) {
        std::string file = R"({"m_vecPayRecord":[{"strPayOrderNum":")" + hostOrder(records) +
                           R"(","strPaySignNum":"kt002","iState":0})";
        for (int i = 1; i < records; ++i) {
            file += R"(,{"iAsked":3,"iState":0,"strPayOrderNum":")" + longOrder + std::to_string(i) +
                    R"(","strPaySignNum":"kt001"})";
        }
        file += "]}";
        engine::Files::removeSave("IDFA_1.dat");
        ASSERT_TRUE(engine::Files::writePath(engine::Files::writableFolder() + "IDFA_1.dat", file));
        IDFA_QX_Helper restarted;
        ASSERT_EQ(std::ssize(restarted.payRecords()), records);
        EXPECT_EQ(restarted.hasRoomFor(hostOrder(0), "kt002"), room) << records;
        EXPECT_EQ(restarted.QX_AddPayRecord(hostOrder(records + 1), "kt001"), room) << records;
        EXPECT_EQ(std::ssize(IDFA_QX_Helper().payRecords()), records + room) << records;

        ASSERT_TRUE(bookPaidOrder(hostOrder(records)));
        const int64_t before = coins();
        restarted.QX_SendPayRecord();
        run(0.1);
        EXPECT_EQ(coins() - before, 60000) << records;
        EXPECT_EQ(std::ssize(restarted.payRecords()), records + room) << records;
    }
}

TEST_F(OrderRecordsTest, ComingBackAsksFiveTimesWithGrowingWaits) {
    ReissueOrder_QX_Helper::share();
    m_orders.QX_AddPayRecord("never paid", "kt001");
    const std::time_t start = engine::Clock::now();
    std::vector<int> answeredAt;
    Notification_QX_Center::share()->addObserver(this, "ReissueFinish",
                                                 [&] { answeredAt.push_back(engine::Clock::now() - start); });
    postNotification("BackGame");
    run(80);
    EXPECT_THAT(answeredAt, ElementsAre(5, 8, 14, 23, 35));
}

// The answer keeps the report as the last one sent, with the frame's commit: the game's thread waits for no disk.
TEST_F(OrderRecordsTest, OnlyTheDaysFirstMilestoneCountsAsFullPlay) {
    const auto isFullPlay = [this](int milestone) {
        const size_t atOnce = engine::Files::commitsLandedAtOnce();
        m_orders.QX_statisticTruePlay(milestone);
        run(0.1);
        EXPECT_EQ(engine::Files::commitsLandedAtOnce(), atOnce) << "the report's answer was committed at once";
        return report("trueplay" + std::to_string(milestone)).get("fulltrueplay", "missing");
    };
    EXPECT_TRUE(DailyLand_QX_Helper::share()->QX_CheckSendTruePlayTime(99));
    EXPECT_EQ(isFullPlay(99), false) << "the logo screen is no play";
    EXPECT_FALSE(DailyLand_QX_Helper::share()->QX_CheckSendTruePlayTime(99));
    skip(kDay);
    EXPECT_EQ(isFullPlay(4), true);
    EXPECT_EQ(isFullPlay(5), false);
    EXPECT_THAT(IDFA_QX_Helper::storedLastReport(), testing::HasSubstr("trueplay5"));
}

TEST_F(OrderRecordsTest, TheHoldingsAreDueUntilTheServiceHasThem) {
    stopServices();
    m_orders.statisticUserInfo();
    run(0.1);
    EXPECT_TRUE(m_orders.CheckSendUserInfoTime());

    startServices();
    ASSERT_TRUE(bookPaidOrder("A", 35));
    m_orders.statisticUserInfo();
    m_orders.QX_statisticAveragePay();
    run(0.1);
    EXPECT_EQ(report("holdings")["iscore"], std::to_string(coins()));
    EXPECT_EQ(report("holdings").size(), 22u);
    EXPECT_EQ(IDFA_QX_Helper().averagePay(), 35);
    EXPECT_FALSE(IDFA_QX_Helper().CheckSendUserInfoTime());
    skip(kDay);
    EXPECT_TRUE(m_orders.CheckSendUserInfoTime());
}

using PayHelperTest = EngineTest;

TEST_F(PayHelperTest, TheQuickIndexComesOnceFromTheFirstSizeableConfirmedOrder) {
    LocalData_QX_Helper::setPatchOrder("123|1|1|5000|0|9|23|1|0|200000|0|9|");
    Pay_QX_Helper().loadBuyRecord();
    Pay_QX_Helper orders;
    orders.AddBuyRecord("3", 1, 120000, 0);
    orders.AddBuyRecord("3", 1, 1, 0);
    EXPECT_TRUE(orders.OrderSuccess("3"));
    EXPECT_FALSE(orders.OrderSuccess("3"));
    EXPECT_EQ(LocalData_QX_Helper::getOrderNums(), "123|23|3|");
    EXPECT_EQ(Pay_QX_Helper().GetQuickIndex(), 1);

    orders.OrderSuccess("23");
    EXPECT_EQ(Pay_QX_Helper().GetQuickIndex(), 1);
    for (int i = 0; i < 3; ++i) Pay_QX_Helper().CancelQuickPay();
    EXPECT_EQ(Pay_QX_Helper().GetQuickIndex(), 0);

    LocalData_QX_Helper::setQuickPayData("1|77|0");
    EXPECT_EQ(Pay_QX_Helper().GetQuickIndex(), 2);
}

TEST_F(PayHelperTest, TheDailyCounterAveragesOverTheDaysSeen) {
    Server_QX_Config::sharedCfg()->payAddLimitRate = 1.5f;
    Pay_QX_Helper counter;
    EXPECT_EQ(counter.checkAndAddActive(100), 150);
    EXPECT_EQ(counter.checkAndAddActive(0), 0);
    skip(3 * kDay);
    EXPECT_EQ(counter.checkAndAddActive(0), 75);
    EXPECT_EQ(counter.checkAndAddActive(300), 300);

    LocalData_QX_Helper::setBigParams(std::to_string(engine::Clock::now()) + "|0|10");
    EXPECT_EQ(counter.checkAndAddActive(10), 30) << "a stored count of 0 days does not divide";
}

TEST_F(PayHelperTest, PaySuccessesAreListedUntilTaken) {
    Pay_QX_Helper::AddAndSavePaySuccess({"A", {1, -2, 3, 5'000'000'000}});
    Pay_QX_Helper::AddAndSavePaySuccess({"B", {}});
    EXPECT_EQ(LocalData_QX_Helper::getPaySuccessScore(), "A|1|-2|3|5000000000|B|0|0|0|0|");
    EXPECT_EQ(Pay_QX_Helper::LoadPayScoreRecord(true).size(), 2u);
    EXPECT_TRUE(Pay_QX_Helper::LoadPayScoreRecord(false).empty());
}

}  // namespace
