#include <gmock/gmock.h>

#include "foundation/dialog/LoadDialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"
#include "foundation/text/StringId.h"
#include "store/orders/IDFA_QX_Helper.h"
#include "store/pay/Pay_QX_Base.h"
#include "store/shop/Store_QX_Dialog.h"
#include "support/FullDisk.h"
#include "support/RecordingHost.h"
#include "support/ScreenTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

constexpr CoinPack kSmall{6, 66000};
constexpr CoinPack kLarge{68, 952000};

struct Seller : Pay_QX_Base {
    void QX_paySuccess(const std::string&) override { credited.push_back(m_lPayScore); }
    void QX_payError(const std::string&) override { ++errors; }

    std::vector<int> credited;
    int errors = 0;
};

class PurchaseFlowTest : public ScreenTest {
protected:
    PurchaseFlowTest() { play("note coins"); }

    void setChannel(int channel) { writeContent("QX_Channel.json", formatText(R"({"channel": %d})", channel)); }

    // The host is asked once the order's record has landed, at the end of the next frame.
    void order(Seller& seller, const CoinPack& pack, const std::string& text) {
        m_host.answers[HostCommand::kOrderText] = text;
        seller.buy(pack, PayType::GoldStore);
        runFrame();
        runFrame();
    }

    void answer(int code, const std::string& text) {
        engine::Host::deliver(code, text);
        run(0.1);
    }

    std::vector<std::string> payCommands() const {
        std::vector<std::string> texts;
        for (const auto& [command, text] : m_host.commands) {
            if (command == HostCommand::kPay) texts.push_back(text);
        }
        return texts;
    }

    RecordingHost m_host;
    Seller m_seller;
};

}  // namespace

TEST_F(PurchaseFlowTest, TwoPendingOrdersAreEachCreditedOnceWhateverTheHostRepeats) {
    order(m_seller, kSmall, "a");
    order(m_seller, kLarge, "b");
    EXPECT_THAT(payCommands(), ElementsAre(StartsWith("1,600,66000,1,kt011"), StartsWith("1,6800,952000,1,kt014")));

    answer(HostResult::kPaySucceeded, "a");
    LoadDialog::create();
    answer(HostResult::kPaySucceeded, "a");
    play("expect closed LoadDialog\nexpect coins +66000");
    answer(HostResult::kAdvert, "b");
    answer(HostResult::kPayMessage, "稍候");
    answer(HostResult::kPaySucceeded, "b");
    answer(HostResult::kPaySucceeded, "b");
    EXPECT_THAT(m_seller.credited, ElementsAre(66000, 952000));
    play("expect paid 74");
}

// A credit's synced commit lands on the writer's thread: the seller hears of it and the player is told in the next
// frame, that it is done or that it could not be saved. Meanwhile the seller takes no other purchase; a seller that
// has closed by then still has the player told.
TEST_F(PurchaseFlowTest, ACreditIsShownDoneAFrameLaterOnceItHasLanded) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "on a full disk" : "with room");
        Seller seller;
        const std::string name = full ? "full" : "room";
        order(seller, kSmall, name);
        engine::Host::deliver(HostResult::kPaySucceeded, name);
        const auto frames = [&] {
            runFrame();
            EXPECT_THAT(seller.credited, IsEmpty());
            order(seller, kLarge, name + " again");
            runFrame();
        };
        if (full) {
            onFullDisk(frames);
        } else {
            frames();
        }
        EXPECT_THAT(seller.credited, ElementsAre(kSmall.coins));
        EXPECT_THAT(payCommands(), testing::Not(testing::Contains(testing::HasSubstr(name + " again"))));
        play(full ? "expect says " + FileString::getStringByID(StringId::kPurchaseNotSaved)
                  : "expect says " + FileString::getStringByID(StringId::kPaySucceeded));
        order(seller, kLarge, name + " later");
        EXPECT_THAT(payCommands(), testing::Contains(testing::HasSubstr(name + " later")));
        run(1);
    }

    {
        Seller gone;
        order(gone, kSmall, "gone");
        engine::Host::deliver(HostResult::kPaySucceeded, "gone");
        runFrame();
    }
    runFrame();
    play("expect says " + FileString::getStringByID(StringId::kPaySucceeded));
}

// The Pay tap's record lands before the host is asked: a second tap meanwhile buys nothing, and a record that cannot
// land asks nothing of the host and tells the player so.
TEST_F(PurchaseFlowTest, TheHostIsAskedOnlyOnceTheOrdersRecordHasLanded) {
    m_host.answers[HostCommand::kOrderText] = "first";
    m_seller.buy(kSmall, PayType::GoldStore);
    m_seller.buy(kLarge, PayType::GoldStore);
    EXPECT_THAT(payCommands(), IsEmpty());
    run(0.1);
    EXPECT_THAT(payCommands(), ElementsAre(testing::HasSubstr("first")));

    Seller refused;
    m_host.answers[HostCommand::kOrderText] = "full";
    onFullDisk([&] {
        refused.buy(kSmall, PayType::GoldStore);
        run(0.1);
    });
    EXPECT_THAT(payCommands(), ElementsAre(testing::HasSubstr("first")));
    EXPECT_EQ(refused.errors, 1);
    play("expect says " + FileString::getStringByID(StringId::kPurchaseNotRecorded));
}

TEST_F(PurchaseFlowTest, AnAnswerGoesToTheSellerOfItsOrder) {
    Seller other;
    order(other, kSmall, "never answered");
    order(m_seller, kLarge, "b");
    answer(HostResult::kPaySucceeded, "b");
    EXPECT_THAT(other.credited, IsEmpty());
    EXPECT_THAT(m_seller.credited, ElementsAre(952000));
}

TEST_F(PurchaseFlowTest, WhatCouldNeverBeCreditedIsAnError) {
    order(m_seller, {6, 12345}, "no pay point");
    EXPECT_THAT(payCommands(), IsEmpty());
    EXPECT_EQ(m_seller.errors, 1);

    order(m_seller, kSmall, "a");
    answer(HostResult::kPaySucceeded, "unknown");
    EXPECT_EQ(m_seller.errors, 2);
    EXPECT_THAT(m_seller.credited, IsEmpty());
    EXPECT_TRUE(IDFA_QX_Helper::share()->QX_IsNeedRecord());
    play("expect coins same");

    // The order that waits is still heard when its own answer comes.
    answer(HostResult::kPaySucceeded, "a");
    EXPECT_THAT(m_seller.credited, ElementsAre(kSmall.coins));
}

TEST_F(PurchaseFlowTest, HostsThatLoseOrExtendTheOrderTextAreUnderstood) {
    order(m_seller, kSmall, "");
    answer(HostResult::kPaySucceeded, "");
    setChannel(3);
    order(m_seller, kLarge, "b");
    answer(HostResult::kPaySucceeded, "b,receipt,1");
    EXPECT_THAT(m_seller.credited, ElementsAre(66000, 952000));
}

TEST_F(PurchaseFlowTest, TheChannelDecidesWhatComesBeforeTheHost) {
    setChannel(116);
    order(m_seller, kSmall, "a");
    play("expect open LoadDialog");
    answer(HostResult::kPayFailed, "");
    play("expect closed LoadDialog");

    setChannel(8);
    order(m_seller, kLarge, "b");
    play("expect hidden Btn_DuanXin\ntap Btn_ZhiFuBao\nwait 1");
    order(m_seller, kSmall, "c");
    play("tap Btn_DuanXin\nwait 1");
    setChannel(751);
    order(m_seller, kSmall, "d");
    play("expect hidden Btn_DuanXin\ntap Btn_WeiXin\nwait 0.1");
    EXPECT_THAT(payCommands(), ElementsAre(StartsWith("1,600,66000,1,"), StartsWith("1,6800,952000,2,"),
                                           StartsWith("1,600,66000,1,"), StartsWith("1,600,66000,5,")));
}

TEST_F(PurchaseFlowTest, AChooserThatOutlivesItsSellerPaysNothing) {
    setChannel(750);
    {
        Seller gone;
        order(gone, kSmall, "a");
    }
    play("tap Btn_WeiXin\nwithin 1 closed PayType_QX_Layer");
    EXPECT_THAT(payCommands(), IsEmpty());
}

TEST_F(PurchaseFlowTest, TheGoldStoreOffersAnotherMethodWhenTheHostAsksForOne) {
    openDialog<Store_QX_Dialog>();
    play("tap Btn_Buy_1");
    answer(HostResult::kPayFailed, "cancelled");
    play("expect closed PayType_QX_Layer\ntap Btn_Buy_1");
    answer(HostResult::kPayFailed, "1");
    play("wait 1\nshot chooser.png\ntap Btn_YinLian\nexpect open LoadDialog");
    answer(HostResult::kPaySucceeded, "");
    play("expect closed LoadDialog\nexpect coins +240000");
}
