#include "lobby/exchange/ExchangeScore_QX_Dialog.h"

#include "lobby/exchange/ExchangeOffer.h"
#include "model/exchange/Exchange_QX_Helper.h"

void ExchangeScore_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ExchangeScoreDialog.json")) return;
    showExchangeOffer(root(), m_prize);
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_ExChange", [this] {
        if (mayPlaceOrder()) Exchange_QX_Helper::share()->exchangeGoogle(m_prize);
    });
    QX_display(true);
}
