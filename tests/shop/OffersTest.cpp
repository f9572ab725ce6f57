#include "engine/core/Host.h"
#include "engine/widgets/LoadingBar.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/advert/ADPop_QX_Dialog.h"
#include "lobby/signin/TotalSign_QX_Layer.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/offers/NewGiftPayHelper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "store/offers/ActiveFavorable_QX_Layer.h"
#include "store/offers/Favorable_QX_Layer.h"
#include "store/offers/FirstPay_QX_Dialog.h"
#include "store/offers/LuckBag_QX_Dialog.h"
#include "store/offers/NewGiftPayDialog.h"
#include "store/offers/RetroActive_QX_Layer.h"
#include "store/quickpay/QuickPay_QX_Layer.h"
#include "store/shop/Store_QX_Dialog.h"
#include "store/vip/Vip_QX_Dialog.h"
#include "support/ScreenTest.h"

namespace {

class OffersTest : public ScreenTest {
protected:
    OffersTest() {
        setServerTime("2027-03-03 12:00:00");
        FishSpace::Fishes_QX_ManageServer::share();
        play("host pay ok\nnote coins");
    }

    static void setServerTime(const std::string& time) { Date_QX_Helper::setWebTime(localTime(time)); }
    static VipLevel_QX_Helper& vip() { return *VipLevel_QX_Helper::share(); }

    void spendEverything() {
        using FishSpace::Fishes_QX_ManageServer;
        Fishes_QX_ManageServer::share()->UpdateServerScore(-Fishes_QX_ManageServer::getRealScore());
    }

    void quickPay(const std::string& price, const std::string& button) {
        openDialog<QuickPay_QX_Layer>(QuickPay_QX_Layer::OpenStatus::Table);
        play("expect text AtlasLabel_Money " + price + "\ntap " + button + "\nwithin 6 closed QuickPay_QX_Layer");
    }
};

}  // namespace

TEST_F(OffersTest, QuickPayClimbsWithPurchasesAndStepsDownWithEverySecondRefusal) {
    for (int refusal = 0; refusal < 3; ++refusal) quickPay("6元", "Btn_Close");
    EXPECT_EQ(vip().getCloseTimesScore(), 3) << "a newcomer's refusals only add up";

    for (const char* price : {"6元", "12元", "25元"}) quickPay(price, "Btn_Pay");
    play("expect paid 43");
    for (const char* price : {"25元", "25元", "12元", "12元", "6元"}) quickPay(price, "Btn_Close");
}

TEST_F(OffersTest, ReliefWaitsForItsCountdownAndAnAdvertDoublesIt) {
    spendEverything();
    openDialog<QuickPay_QX_Layer>(QuickPay_QX_Layer::OpenStatus::Hub);
    play(R"(
        expect text Button_13 00:30
        wait 29
        shot relief.png
        expect untouchable Button_13
        wait 2
        tap Button_13
        host advert cancel
        tap Btn_GetDouble
        within 5 says 播放取消
        expect coins 0
        wait 3
        shot advert.png
        host advert ok
        tap Btn_GetDouble
        within 5 closed ADPop_QX_Dialog
        expect coins 2000
        expect text AtlasLabel_11 2
        tap Button_13
        within 1 says 金币不超过50时才能领取救济金
        expect coins 2000)");
}

TEST_F(OffersTest, TheAdvertPopUpPaysWhatItShows) {
    DailyLand_QX_Helper::share()->RestDailyLand();
    openDialog<ADPop_QX_Dialog>(LobbyRequest::SignIn);
    const SeaPrizeInfo prize = DailyLand_QX_Helper::QX_GetNewSignPrizeInfo(2);
    ASSERT_EQ(prize.type, kPrizeSkillBag);
    play("expect says 技能包x" + std::to_string(prize.count) + "\nnote prop 0\ntap Btn_Get\nexpect prop 0 +" +
         std::to_string(prize.count));
}

TEST_F(OffersTest, TheVipDialogStartsAtTheHighestWaitingGift) {
    EXPECT_EQ(Vip_QX_Dialog::startPage(), 1);
    vip().setPayMoney(VipLevel_QX_Helper::getMoneyByLevel(3));
    for (const auto& [claimed, page] : {std::pair{3, 2}, {1, 2}, {2, 4}}) {
        vip().receiveReward(claimed, true);
        EXPECT_EQ(Vip_QX_Dialog::startPage(), page);
    }
}

TEST_F(OffersTest, TheTopVipLevelFillsTheBarAndPagesWrap) {
    vip().setPayMoney(VipLevel_QX_Helper::getMoneyByLevel(10));
    auto* dialog = openDialog<Vip_QX_Dialog>();
    EXPECT_EQ(dialog->widget<engine::LoadingBar>("Progress_VIPDialog_Vip")->percent(), 100);
    play(R"(
        tap Btn_VIPDialog_Page_1
        expect text Label_VIP_Info VIP1特权
        tap Btn_VIPDialog_Page_0
        expect text Label_VIP_Info VIP10特权
        wait 2.1
        shot vip-top.png)");
    // Every page has its cannon, bullet and net.
    for (int page = 1; page <= 10; ++page) play("tap Btn_VIPDialog_Page_1\nwait 1.5");
    play("expect text Label_VIP_Info VIP10特权");
}

TEST_F(OffersTest, TheMonthsSignInPrizeIsClaimedOnlyWhenEarned) {
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    calendar->RestDailyLand();
    calendar->SetSignTime();
    calendar->QX_SetTotalSignTask(0, RewardStatus::Claimable);
    openDialog<TotalSign_QX_Layer>(TotalSign_QX_Layer::Page::WholeMonth);
    play("expect untouchable Public_BtnGet\ntap Btn_Public_Close\nwait 1");
    openDialog<TotalSign_QX_Layer>(TotalSign_QX_Layer::Page::FifteenDays);
    play("tap Public_BtnGet\nexpect coins +10000\nwithin 5 closed TotalSign_QX_Layer");
}

TEST_F(OffersTest, BothOffersOfAMissedSignInSignADay) {
    DailyLand_QX_Helper::share()->RestDailyLand();
    for (const std::string side : {"Left", "Right"}) {
        EXPECT_TRUE(DailyLand_QX_Helper::share()->CheckForgetSign());
        openDialog<RetroActive_QX_Layer>();
        play("wait 1\nshot missed-day.png\ntap Btn_RetroActive_" + side + "\nwithin 6 closed RetroActive_QX_Layer");
    }
    EXPECT_FALSE(DailyLand_QX_Helper::share()->CheckForgetSign());
    play("expect paid 93");
}

TEST_F(OffersTest, PagingDuringAPaymentSellsThePackThatWasOrdered) {
    for (const int sold : {0, 2, 4}) NewGiftPayHelper::share()->buyNewGift(sold);
    openDialog<NewGiftPayDialog>();
    play("tap Btn_Left\nexpect text AtlasLabel_Money 268元\nhost pay lost\ntap Btn_Buy\ntap Btn_Right");
    engine::Host::deliver(HostResult::kPaySucceeded, "");
    play("wait 1\nexpect text AtlasLabel_Money 68元\nexpect untouchable Btn_Left");
    EXPECT_FALSE(NewGiftPayHelper::share()->getCanBuyNewGift(3));
    EXPECT_TRUE(NewGiftPayHelper::share()->getCanBuyNewGift(1));
}

TEST_F(OffersTest, ARefusedFirstPayOfferCanLeadToTheStore) {
    openDialog<FirstPay_QX_Dialog>(true);
    play("tap Btn_FirstPayDialog_Close\nwait 1\nexpect closed FirstPay_QX_Dialog\ntap Store_QX_Dialog/Btn_Close");
}

TEST_F(OffersTest, TheNewPlayersClockLeavesWithItsBag) {
    NewPlayerActive_QX_Helper::share()->SetNewPlayerTime();
    openDialog<Store_QX_Dialog>(StoreTab::Limited);
    play(R"(
        expect text Cell_NewPlayer/Label_time 6天11:59:59
        tap Cell_NewPlayer/Btn_Buy
        tap FirstPayDialog_BtnPay2
        within 6 closed FirstPay_QX_Dialog
        expect closed Cell_NewPlayer
        expect text Cell_Day/Label_time 11:00-15:00)");
}

TEST_F(OffersTest, ALimitedBagIsBackWhenTheCountdownEnds) {
    openDialog<Store_QX_Dialog>(StoreTab::Limited);
    play("tap Cell_Coins_0/Btn_Buy\nwithin 3 shown Cell_Coins_0/Img_SoldOut");
    constexpr int64_t kPeriod = 2 * Date_QX_Helper::kSecondsPerDay;
    Date_QX_Helper::setWebTime((Date_QX_Helper::GetWebTime() / kPeriod + 1) * kPeriod - 3);
    play(R"(
        within 3 text Label_UpdateTime 0天00:00:01
        expect shown Cell_Coins_0/Img_SoldOut
        within 1.1 hidden Cell_Coins_0/Img_SoldOut)");
}

TEST_F(OffersTest, WithoutServerTimeNoFreeBagIsHandedOut) {
    Date_QX_Helper::setWebTime(0);
    openDialog<Store_QX_Dialog>(StoreTab::Limited);
    play("expect text Label_UpdateTime 未联网\ntap Cell_Day/Btn_Buy\nexpect says 请等联网\nexpect coins same");
}

TEST_F(OffersTest, TheLuckyBagBringsCoinsAndSkillBags) {
    openDialog<LuckBag_QX_Dialog>();
    play(R"(
        note prop 0
        wait 1
        shot lucky-bag.png
        tap FirstPayDialog_BtnPay2
        within 6 closed LuckBag_QX_Dialog
        expect coins +100000
        expect prop 0 +10)");
}

TEST_F(OffersTest, TodaysOfferIsSoldOnceADay) {
    openDialog<Favorable_QX_Layer>();
    play(
        "tap Btn_Favorable_Left\nwithin 3 coins +360000\nwait 4\nshot todays-offers.png\nexpect touchable "
        "Btn_Favorable_Right");
    EXPECT_TRUE(TodayFavorable().isBought(0));
    skip(Date_QX_Helper::kSecondsPerDay);
    EXPECT_FALSE(TodayFavorable().isBought(0));
}

TEST_F(OffersTest, TheSkillBagPackIsDoubledOnceAndBringsNoCoins) {
    openDialog<ActiveFavorable_QX_Layer>();
    play(R"(
        note prop 0
        tap Btn_Buy_2
        within 3 prop 0 +20
        wait 4
        shot all-packs.png
        tap Btn_Buy_2
        within 3 prop 0 +31
        expect coins same)");
}
