/*
 * Shows one card for each entry of kSections and sells its pack through Pay_QX_Base. The cards are
 * filled on entry and again after each successful payment, so a changed pack shows at once.
 */
#include "store/shop/GoldStore_QX_Dialog.h"

#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "store/common/OfferWidgets.h"
#include "store/common/PayEntrance.h"
#include "store/vip/Vip_QX_Dialog.h"

namespace {

// The two 6-yuan sections of the configuration are not sold here.
constexpr std::array kSections{0, 3, 4, 5, 6, 7};

}  // namespace

void GoldStore_QX_Dialog::onEnter() {
    Studio_QX_Layer::onEnter();
    if (!QX_setJsonFile(kLayout)) return;
    bindCustomerService(root());
    onTap("Btn_HuiYuanTeQuan", [this] { openDialogIn<Vip_QX_Dialog>(this); });
    setText("Label_Describe", Server_QX_Config::share()->QX_GetChannelCfg().describle);
    QX_UpdateScollView();
    notePayEntrance(PayEntrance::GoldStore);
}

void GoldStore_QX_Dialog::onExit() {
    postNotification("CloseShop");
    Studio_QX_Layer::onExit();
}

void GoldStore_QX_Dialog::QX_UpdateScollView() {
    for (size_t i = 0; i < kSections.size(); ++i) {
        // Card and section numbers differ: card 1 shows section 3. A pack with a price of 0 has
        // its card hidden.
        const CoinPack pack = goldStorePack(kSections[i]);
        engine::Widget* card = widget(formatText("Pack_%d", i));
        card->setShown(pack.price > 0);
        showCoinPack(card, pack);
        // The pack is fetched anew at the tap, so the sale uses its present terms and not those
        // drawn.
        onTap(formatText("Btn_Buy_%d", i), [this, i] { buy(goldStorePack(kSections[i]), PayType::GoldStore); });
    }
}
