// The second base of every screen that sells for real money: it asks the host to take a payment, and has the server
// credit it exactly once. The server delivers all goods; a screen only refreshes. An order whose seller closes before
// the answer is left to the reconciliation (IDFA_QX_Helper).
#pragma once

#include <string>
#include <vector>

#include "foundation/bridge/JniSink.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "store/common/CoinPack.h"
#include "store/pay/PayType.h"
#include "store/pay/Pay_QX_BaseCallback.h"

class Pay_QX_Base : public CLobbyData_QX_Sink {
public:
    // Starts a purchase, on some channels by way of the pay-method chooser. Kind (GoodsKind), price (yuan) and coins
    // must be those of a pay point.
    void QX_pay_unify(int kind, int price, int coins, int method, int payType);
    void buy(const CoinPack& pack, int payType) {
        QX_pay_unify(pack.kind, pack.price, pack.coins, PayMethod::Default, payType);
    }

    // Asks the host. False, after QX_payError, for an offer that has no pay point; false too, and nothing said, while
    // a credit of this seller's lands, since what it offers is shown as it was before that credit.
    bool pay(int kind, int price, int coins, int method, int payType);

    void QX_payCallback(int code, const std::string& text);

    Pay_QX_BaseCallback* payCallback() { return &m_payCallback; }

protected:
    // The order has been credited; the purchase fields now describe it.
    virtual void QX_paySuccess(const std::string& /*text*/) {}
    virtual void QX_payError(const std::string& /*text*/) {}
    virtual void QX_scoreFlyFinish();

    // For QX_payError: when the host's reason asks for another method, offers the chooser for the same purchase.
    void retryWithChooser(const std::string& reason);

    int m_lPayKind = 0;
    int m_lPayPrice = 0;
    int m_lPayScore = 0;
    int m_lPayMethod = 0;
    int m_iPayType = 0;

private:
    void onPaid(std::string order);
    void credit(const std::string& order);
    void fail(const std::string& reason);
    // The purchase cannot go ahead: the player is told why.
    void refuse(JniSink::PayRequest request);
    void countAnswer();

    Pay_QX_BaseCallback m_payCallback{*this};
    std::vector<std::string> m_orders;  // Placed since the host last owed this seller no answer.
    size_t m_answers = 0;
    // Credits not yet shown done: until they are, the seller takes no other purchase.
    int m_creditsLanding = 0;
    bool m_recordLanding = false;  // The order's record is on its way to the disk; the host is not asked yet.
};
