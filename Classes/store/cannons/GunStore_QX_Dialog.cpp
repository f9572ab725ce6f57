#include "store/cannons/GunStore_QX_Dialog.h"

#include "engine/widgets/Button.h"
#include "foundation/text/Format.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "store/cannons/CannonShowcase.h"
#include "store/common/OfferWidgets.h"

namespace {

constexpr std::array<int, GoodsKind::Cannons.count> kPrices{68, 68, 128, 188};

int styleOf(int index) {
    return VipLevel_QX_Helper::kFirstExchangeCannon + index;
}

}  // namespace

void GunStore_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_GunStoreDialog.json")) return;
    for (int i = 0; i < std::ssize(kPrices); ++i) {
        setText(formatText("Label_Name_%d", i), kCannonNames[styleOf(i)]);
        onTap(formatText("Btn_Gun_%d", i), [this, i] { onClickGunBtn(i); });
        onTap(formatText("Btn_Buy_%d", i), [this, i] {
            QX_pay_unify(GoodsKind::Cannons.first + i, kPrices[i], 0, PayMethod::Default, PayType::Cannon);
        });
    }
    onTap("Btn_Close", [this] { destroy(); });
    observe("PayAddScore", &GunStore_QX_Dialog::updateView);
    updateView();
    onClickGunBtn(0);
    QX_display(true);
}

void GunStore_QX_Dialog::updateView() {
    for (int i = 0; i < std::ssize(kPrices); ++i) {
        const bool owned = VipLevel_QX_Helper::share()->IsGetNewGun(styleOf(i));
        auto* button = widget<engine::Button>(formatText("Btn_Buy_%d", i));
        button->setAvailable(!owned);
        button->setText(owned ? "已拥有" : priceText(kPrices[i]));
        button->setIcon(owned ? "icon_tick.png" : "icon_cart.png");
    }
}

void GunStore_QX_Dialog::onClickGunBtn(int chosen) {
    for (int i = 0; i < std::ssize(kPrices); ++i) show(formatText("Img_Chosen_%d", i), i == chosen);
    showCannon(widget("Panel_Showcase"), styleOf(chosen));
}
