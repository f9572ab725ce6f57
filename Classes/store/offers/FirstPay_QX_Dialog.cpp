/*
 * Sells one fixed coin pack until the first top-up is recorded. That flag, kept by
 * VipLevel_QX_Helper, decides whether the layout is decoded ahead, whether the pay button is
 * locked and whether closing may lead on to the store.
 */
#include "store/offers/FirstPay_QX_Dialog.h"

#include "foundation/dialog/PicturesAhead.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "store/common/PayEntrance.h"
#include "store/shop/Store_QX_Dialog.h"

namespace {

constexpr CoinPack kOffer{.price = 6, .coins = 180000, .kind = GoodsKind::FirstPay};
constexpr char kLayout[] = "Tidelorn_FirstPayDialog.json";
constexpr char kPayButton[] = "FirstPayDialog_BtnPay2";

}  // namespace

void FirstPay_QX_Dialog::decodeAhead(PicturesAhead& ahead) {
    if (!VipLevel_QX_Helper::share()->getFirstOne()) ahead.askForLayout(kLayout);
}

void FirstPay_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile(kLayout)) return;
    onTap("Btn_FirstPayDialog_Close", [this] { close(); });
    onTap(kPayButton, [this] { buy(kOffer, PayType::FirstPay); });
    observe("setFirstOneTrue", &FirstPay_QX_Dialog::lockWhenBought);
    // The observer covers a top-up made while the dialog is open; this call covers one made
    // before.
    lockWhenBought();
    QX_display(true);
    notePayEntrance(PayEntrance::FirstPay);
}

void FirstPay_QX_Dialog::lockWhenBought() {
    if (VipLevel_QX_Helper::share()->getFirstOne()) widget(kPayButton)->setAvailable(false);
}

void FirstPay_QX_Dialog::close() {
    // The store goes into this dialog's own parent, so it is opened before destroy().
    if (m_showShop && !VipLevel_QX_Helper::share()->getFirstOne()) openDialogIn<Store_QX_Dialog>(parent());
    destroy();
}
