#include "ModelTest.h"
#include "foundation/text/Format.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "support/FullDisk.h"

namespace {

class ExchangeTest : public ModelTest {
protected:
    // The order service's answer to the newest order.
    void answerOrder(const char* success) {
        const ExchangeRecord& order = m_wallet.records().back();
        const std::string reply = formatText(R"({"success":"%s","orderid":"%s","money":55.9})", success, order.strNum);
        m_wallet.QX_CallBackAsyncHttpRes(reply, "", order.iType, 0);
    }

    Exchange_QX_Helper m_wallet;
};

TEST_F(ExchangeTest, APurchaseIsPaidForOnceWhenItIsAccepted) {
    m_wallet.SetRScore(2999);
    EXPECT_FALSE(m_wallet.exchange(0, "138"));
    m_wallet.SetRScore(7000);
    EXPECT_FALSE(m_wallet.exchange(8, "138"));
    EXPECT_FALSE(m_wallet.exchange(-1, "138"));
    ASSERT_TRUE(m_wallet.exchange(0, "138"));

    answerOrder("N");
    EXPECT_TRUE(Exchange_QX_Helper().isNoSend());
    EXPECT_EQ(m_wallet.getRScore(), 7000);

    answerOrder("Y");
    answerOrder("Y");
    const Exchange_QX_Helper restarted;
    EXPECT_FALSE(restarted.isNoSend());
    EXPECT_EQ(restarted.getRScore(), 4000);
    EXPECT_EQ(restarted.getPayMoney(), 55);
}

// The service took the order, but its answer was lost with the game: the next start sends it again, and the service
// answers as before.
TEST_F(ExchangeTest, AnOrderSentAgainAtAStartIsPaidForOnce) {
    m_wallet.SetRScore(7000);
    ASSERT_TRUE(m_wallet.exchange(0, "138"));
    Exchange_QX_Helper restarted;
    ASSERT_TRUE(restarted.isNoSend());
    restarted.resumeUnsentOrder();

    const ExchangeRecord& order = restarted.records().back();
    const std::string reply = formatText(R"({"success":"Y","orderid":"%s","money":55.9})", order.strNum);
    restarted.QX_CallBackAsyncHttpRes("", "", Exchange_QX_Helper::kResumedOrderRequest, 7);
    EXPECT_TRUE(restarted.isNoSend());
    for (int answer = 0; answer < 2; ++answer)
        restarted.QX_CallBackAsyncHttpRes(reply, "", Exchange_QX_Helper::kResumedOrderRequest, 0);
    EXPECT_FALSE(Exchange_QX_Helper().isNoSend());
    EXPECT_EQ(Exchange_QX_Helper().getRScore(), 4000);
}

// The order is committed before it is sent, on the writer's thread, so that a game that dies once the service has
// booked it still has the order to ask about again; one that cannot be saved is dropped and not sent at all.
TEST_F(ExchangeTest, AnOrderIsOnDiskBeforeItIsSentAndOneThatCannotBeSavedIsNone) {
    m_wallet.SetRScore(8000);
    engine::Files::finishSaves();
    onFullDisk([this] {
        ASSERT_TRUE(m_wallet.exchange(0, "13800138000"));
        EXPECT_TRUE(m_wallet.isNoSend());
        run(0.1);
    });
    EXPECT_TRUE(m_wallet.records().empty());
    EXPECT_FALSE(m_wallet.isNoSend());

    const size_t atOnce = engine::Files::commitsLandedAtOnce();
    ASSERT_TRUE(m_wallet.exchange(0, "13800138000"));
    EXPECT_EQ(engine::Files::commitsLandedAtOnce(), atOnce);
    run(0.1);
    const auto onDisk = engine::Files::readPath(engine::Files::writableFolder() + "ExchangeInfo.dat");
    EXPECT_THAT(onDisk, testing::Optional(testing::HasSubstr(m_wallet.records().back().strNum)));
    EXPECT_EQ(Exchange_QX_Helper().getRScore(), 8000);
}

// An order that was sent may have been booked, whatever became of its answer: it may be dropped only once the service
// has refused it, and a start that cannot reach the service offers no deletion either.
TEST_F(ExchangeTest, OnlyAnOrderThatTheServiceRefusedMayBeDeleted) {
    m_wallet.SetRScore(8000);
    ASSERT_TRUE(m_wallet.exchange(0, "138"));
    const ExchangeRecord order = m_wallet.records().back();
    m_wallet.QX_CallBackAsyncHttpRes("", "", order.iType, 7);
    m_wallet.QX_CallBackAsyncHttpRes("<html>", "", order.iType, 0);
    EXPECT_FALSE(m_wallet.mayDelete(order));
    m_wallet.deleteUnsentOrder();
    EXPECT_TRUE(m_wallet.isNoSend());

    Exchange_QX_Helper restarted;
    restarted.resumeUnsentOrder();
    restarted.QX_CallBackAsyncHttpRes("", "", Exchange_QX_Helper::kResumedOrderRequest, 7);
    EXPECT_FALSE(restarted.mayDelete(order));

    answerOrder("N");
    EXPECT_TRUE(m_wallet.mayDelete(order));
    m_wallet.deleteUnsentOrder();
    EXPECT_FALSE(Exchange_QX_Helper().isNoSend());
    EXPECT_EQ(Exchange_QX_Helper().getRScore(), 8000);
}

TEST_F(ExchangeTest, APrizeThatWasWonNeedsNoRScore) {
    Posts claimed("GetPrizeSuccess");
    Posts errors("ExchangeError");
    m_wallet.SetRScore(10);
    m_wallet.SetExchangeType(ExchangeKind::RankPrize);
    ASSERT_TRUE(m_wallet.exchange(0, "138"));
    // Told once the order's record has landed.
    EXPECT_EQ(claimed.count(), 0);
    run(0.1);
    EXPECT_EQ(claimed.count(), 1);

    answerOrder("N");
    EXPECT_EQ(errors.all.at(0).number(), 1);
    EXPECT_TRUE(m_wallet.sendExchange());
    answerOrder("Y");
    EXPECT_EQ(m_wallet.getRScore(), 10);
}

TEST_F(ExchangeTest, ATamperedWalletBuysNoCannon) {
    Posts signErrors("SIGNERROR");
    m_wallet.setRScore(5000);
    EXPECT_FALSE(m_wallet.exchangeGoogle(1));
    EXPECT_FALSE(m_wallet.addRScore(1));
    EXPECT_EQ(signErrors.count(), 2);
    EXPECT_TRUE(m_wallet.records().empty());
    EXPECT_FALSE(VipLevel_QX_Helper::share()->IsGetNewGun(7));

    m_wallet.Sign_Score();
    EXPECT_FALSE(m_wallet.exchangeGoogle(4));
    EXPECT_TRUE(m_wallet.exchangeGoogle(1));
    EXPECT_EQ(m_wallet.getRScore(), 500);
    EXPECT_TRUE(VipLevel_QX_Helper::share()->IsGetNewGun(7));
}

TEST_F(ExchangeTest, DropsDwindleAsTheWalletFills) {
    const struct {
        int paid, rScore;
        float rate;
    } cases[]{{0, 1365, 1},   {0, 1400, 1 - 1500 / 1666.0f},
              {0, 1600, 0},   {6, 1600, 1},
              {120, 2999, 1}, {119, 3000, 0},
              {200, 4000, 1}, {120, 4000, 0.18f},
              {120, 9900, 0}, {120, 10000, 0}};
    for (const auto& c : cases) {
        m_wallet.setPayMoney(c.paid);
        m_wallet.SetRScore(c.rScore);
        EXPECT_NEAR(m_wallet.getRate(100), c.rate, 1e-4) << c.paid << " paid, " << c.rScore;
        for (int draw = 0; c.rate == 0 && draw < 50; ++draw) EXPECT_EQ(m_wallet.getPrizeRCount(1, 3), 0);
    }
    EXPECT_EQ(m_wallet.getPrizeRCount(-1, 0) + m_wallet.getPrizeRCount(0, 4), 0);
}

TEST_F(ExchangeTest, TheShotTaskPaysTenStepsAndCloses) {
    m_wallet.setIsOpenTask(true);
    EXPECT_TRUE(Exchange_QX_Helper().getIsOpenTask());
    m_wallet.addBullet(25);

    Exchange_QX_Helper restarted;
    int shots = 0, target = 0, reward = 0;
    restarted.getTaskInfo(shots, target, reward);
    EXPECT_EQ(std::tuple(shots, target, reward), std::tuple(5, 40, 30));

    for (int volley = 0; volley < 100; ++volley) restarted.addBullet(20);
    EXPECT_EQ(restarted.getRScore(), 500);
    EXPECT_EQ(restarted.getDoneTaskPrizeCount(), 100);
    EXPECT_FALSE(Exchange_QX_Helper().getIsOpenTask());
}

}  // namespace
