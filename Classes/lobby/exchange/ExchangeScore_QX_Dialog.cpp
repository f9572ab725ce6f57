/*
 * Shows the offer and starts the order through exchangeGoogle once mayPlaceOrder agrees. It does
 * not close itself on success: Exchange_QX_Dialog, which opened it, removes it by its tag.
 */
#include "lobby/exchange/ExchangeScore_QX_Dialog.h"

#include "lobby/exchange/ExchangeOffer.h"
#include "model/exchange/Exchange_QX_Helper.h"

void ExchangeScore_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ExchangeScoreDialog.json")) return;
    showExchangeOffer(root(), m_prize);
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_ExChange", [this] {
        if (!mayPlaceOrder()) return;
        placeHoldingButton(widget("Btn_ExChange"), [this](auto settled) {
            return Exchange_QX_Helper::share()->exchangeGoogle(m_prize, std::move(settled));
        });
    });
    QX_display(true);
}
