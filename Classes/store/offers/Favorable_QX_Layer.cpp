/*
 * Shows the two offers held by TodayFavorable, one card and one button to a side, and redraws both
 * once a payment succeeds.
 */
#include "store/offers/Favorable_QX_Layer.h"

#include "foundation/text/Format.h"
#include "store/common/OfferWidgets.h"
#include "store/common/PayEntrance.h"

namespace {

constexpr std::array<const char*, TodayFavorable::kSides> kSideNames{"Left", "Right"};

}  // namespace

void Favorable_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("FavorableLayer.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    showOffers();
    QX_display(true);
    notePayEntrance(PayEntrance::TodaysOffers);
}

void Favorable_QX_Layer::showOffers() {
    for (int side = 0; side < TodayFavorable::kSides; ++side) {
        engine::Widget* card = widget(formatText("Pack_%s", kSideNames[side]));
        engine::Widget* button = widget(formatText("Btn_Favorable_%s", kSideNames[side]));
        showCoinPack(card, m_offers.pack(side));
        showSoldOut(card, m_offers.isBought(side));
        // The pack is looked up by side at the tap, so the lambda holds no copy of it.
        ui::onTap(button, [this, side] { buy(m_offers.pack(side), PayType::LimitedBag); });
        button->setAvailable(!m_offers.isBought(side));
    }
}

void Favorable_QX_Layer::QX_paySuccess(const std::string&) {
    // The payment is matched to its offer by price; the redraw then shows the card as sold out and
    // disables its button.
    m_offers.markBought(m_lPayPrice);
    showOffers();
}
