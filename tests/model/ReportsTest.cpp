// The models that talk to the rank service and the order service.
#include <gmock/gmock.h>

#include "model/exchange/Exchange_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "support/ServicesTest.h"

namespace {

using ReportsTest = ServicesTest;

TEST_F(ReportsTest, AFailedFeatReportGoesOutAtTheNextStart) {
    // The name contains what looks like a further parameter. Sent unescaped it would split the
    // request, so the service must end up with the whole text as the name.
    UserInfo_QX_Helper::share()->SetNickName("鲸&feat=9");
    stopServices();
    Feat_QX_Helper().addFeat(41);
    run(0.1);

    startServices();
    // The report that failed is remembered in the save, and a new helper sends it without another
    // call to addFeat.
    Feat_QX_Helper restarted;
    EXPECT_TRUE(restarted.isReportPending());
    run(0.1);
    EXPECT_FALSE(Feat_QX_Helper().isReportPending());
    // A negative gain is ignored, so the count remains 41.
    restarted.addFeat(-5);
    EXPECT_EQ(restarted.getFeatCount(), 41);
    EXPECT_THAT(engine::compactJson(serviceState("feat-ranks.json")), testing::HasSubstr("鲸&feat=9"));
}

TEST_F(ReportsTest, NoMedalReportWithoutAProperDeviceId) {
    MedalLevel_QX_Helper medals;
    medals.SetSendFinish(false);
    for (const std::string deviceId : {"123456", "1234567"}) {
        // Still pending in the second round, which shows that the six-character id sent nothing.
        // The one with seven characters does.
        EXPECT_TRUE(medals.isReportPending());
        m_host.answers[HostCommand::kDeviceId] = deviceId;
        medals.QX_onTimer();
        run(0.1);
    }
    EXPECT_FALSE(medals.isReportPending());
}

TEST_F(ReportsTest, OrdersAreAcceptedAndThenCompletedOneAfterTheOther) {
    Exchange_QX_Helper wallet;
    wallet.SetRScore(8000);
    wallet.exchange(0, "+86 138&Rscore=0");
    wallet.exchange(1, "138");
    run(0.1);
    // The two orders cost 7500 together.
    EXPECT_EQ(wallet.getRScore(), 500);
    // The space is taken out of the phone number, while the rest, with its & and =, arrives as one
    // value.
    EXPECT_EQ(serviceState("exchanges.json")[wallet.records()[0].strNum]["phone"], "+86138&Rscore=0");

    // An answer about an order that is not ours sets off no further query.
    skip(120);
    wallet.QX_CallBackAsyncHttpRes(R"({"status":1,"orderid":"OTHER"})", "", 100, 0);
    run(0.1);
    // A further query would have completed the order, so Accepted shows that none was made.
    EXPECT_EQ(wallet.records()[0].iState, ExchangeState::Accepted);

    wallet.checkRecord();
    run(0.1);
    const Exchange_QX_Helper restarted;
    for (const ExchangeRecord& order : restarted.records()) EXPECT_EQ(order.iState, ExchangeState::Completed);
}

}  // namespace
