/*
 * Takes a phone number from the text field, checks its length, and passes it with the prize to the
 * exchange model. The length is checked before mayPlaceOrder, so a short number is reported first.
 * A successful order comes back as the notification ExchangeSuccess, which closes the dialog.
 */
#include "lobby/exchange/ExchangeTel_QX_Dialog.h"

#include "engine/render/Text.h"
#include "engine/widgets/TextField.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/exchange/ExchangeHelp_QX_Dialog.h"
#include "lobby/exchange/ExchangeOffer.h"
#include "model/exchange/Exchange_QX_Helper.h"

using namespace engine;

namespace {

constexpr size_t kPhoneNumberLength = 11;

}  // namespace

void ExchangeTel_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ExchangeTelDialog.json")) return;
    showExchangeOffer(root(), m_prize);
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Help", [this] { openDialogIn<ExchangeHelp_QX_Dialog>(this); });
    onTap("Btn_OK", [this] { placeOrder(); });
    observe("ExchangeSuccess", [this] { destroy(); });
    QX_display(true);
}

bool ExchangeTel_QX_Dialog::touchBegan(const Touch&) {
    // A touch that reaches the dialog itself ends the typing in the field.
    widget<TextField>("tel")->unfocus();
    return true;
}

void ExchangeTel_QX_Dialog::placeOrder() {
    const std::string phone = widget<TextField>("tel")->text();
    // Characters are counted, not bytes. Ten are refused; eleven or more go on.
    if (decodeUtf8(phone).size() < kPhoneNumberLength) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kPhoneNumberWrong));
    } else if (mayPlaceOrder()) {
        // The number can be captured by reference because placeHoldingButton calls this before it
        // returns, while the local string still exists.
        placeHoldingButton(widget("Btn_OK"), [this, &phone](auto settled) {
            return Exchange_QX_Helper::share()->exchange(m_prize, phone, std::move(settled));
        });
    }
}
