/*
 * Draws one prize into whatever node it is given, and guards the tap that orders it. A dialog asks
 * mayPlaceOrder first and then calls placeHoldingButton, which starts the order and blocks the
 * button until the order reports back.
 */
#include "lobby/exchange/ExchangeOffer.h"

#include "engine/widgets/Widget.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/Format.h"
#include "model/exchange/Exchange_QX_Helper.h"

void showExchangeOffer(engine::Node* scope, int prize) {
    const ExchangePrizeInfo& offer = Exchange_QX_Helper::getExchangePrize(prize);
    const char* family = Exchange_QX_Helper::offersCannonsOnly() ? "ExchangeDialog_Prop_Google" : "ExchangeDialog_Prop";
    ui::setImage(scope, "Icon", formatText("%s_%d.png", family, offer.iPrizeID));
    ui::setText(scope, "Name", offer.strTitle);
    if (scope->findByName("num")) ui::setText(scope, "num", offer.iRScore);
}

bool mayPlaceOrder() {
    // A second tap while the order just placed lands places nothing and says nothing.
    if (Exchange_QX_Helper::share()->isPlacing()) return false;
    if (!Exchange_QX_Helper::share()->isNoSend()) return true;
    Pop_QX_Dialog::QX_createSimpleMsg("您还有未处理的订单，请到兑奖记录中发送后再兑换。");
    return false;
}

void placeHoldingButton(engine::Widget* button, const std::function<bool(std::function<void(bool landed)>)>& place) {
    // The dialog may be gone before the order settles, so the button is held weakly. It is freed
    // on success and failure alike.
    const auto settled = [held = engine::WeakRef<engine::Widget>(button)](bool) {
        if (held) held->setAvailable(true);
    };
    // An order refused at once leaves the button usable.
    if (place(settled)) button->setAvailable(false);
}
