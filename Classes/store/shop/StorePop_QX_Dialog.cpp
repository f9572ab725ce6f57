/*
 * The bag's offer is read afresh both to fill the layout and when the buy button is tapped, so a
 * tap is judged by the bag's state at that moment and not by what was drawn. A successful payment
 * closes the dialog.
 */
#include "store/shop/StorePop_QX_Dialog.h"

#include "foundation/dialog/Pop_QX_Dialog.h"
#include "store/common/OfferWidgets.h"
#include "store/shop/BagOffer.h"
#include "store/shop/StoreCountdown.h"

void StorePop_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_StorePopDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Buy", [this] { buyBag(); });
    UpdateUIInfo();
    QX_display(true);
}

void StorePop_QX_Dialog::UpdateUIInfo() {
    const BagOffer offer = BagOffer::of(m_kind, m_index);
    setText("Title", offer.name);
    setImage("Img_Bag", offer.picture);
    for (size_t i = 0; i < offer.goods.size(); ++i) {
        setImage(formatText("Img_Icon_%d", i), offer.goods[i].picture);
        setText(formatText("AtlasLabel_%d", i), offer.goods[i].caption);
    }
    setText("Label_Money", priceText(offer.price));
    // An empty condition means one purchase a day; otherwise the text names the condition, adds
    // "and above", and allows one a week.
    setText("Label_Condition", offer.condition.empty() ? "每日限购一次" : offer.condition + "及以上每周限购一次");
}

void StorePop_QX_Dialog::buyBag() {
    const BagOffer offer = BagOffer::of(m_kind, m_index);
    // Being off sale is tested first, so a bag that is also refused shows only the text about
    // waiting for renewal.
    if (!offer.onSale) {
        Pop_QX_Dialog::QX_createSimpleMsg(kWaitForRenewalText);
    } else if (!offer.refusal.empty()) {
        Pop_QX_Dialog::QX_createSimpleMsg(offer.refusal);
    } else {
        QX_pay_unify(offer.payKind, offer.price, offer.coins, PayMethod::Default, offer.payType);
    }
}
