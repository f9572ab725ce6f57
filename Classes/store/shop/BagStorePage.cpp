/*
 * Fills a fixed grid of cards from BagOffer for the shelf that the subclass passes in. Changes end
 * in QX_UpdateScollView, which reads the offers afresh and rebinds the buttons: on entry, after a
 * sale or a payment, and when the one-second timer finds the store renewed. A tap goes to confirm.
 * A bag has two numbers, its index in the model and its place on the page, and only the index may
 * reach a purchase.
 */
#include "store/shop/BagStorePage.h"

#include <algorithm>
#include <numeric>

#include "engine/widgets/Button.h"
#include "foundation/dialog/PicturesAhead.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "store/common/OfferWidgets.h"
#include "store/shop/BagOffer.h"
#include "store/shop/StoreCountdown.h"
#include "store/shop/StorePop_QX_Dialog.h"

using namespace engine;

namespace {

void showBag(Node* card, const BagOffer& offer) {
    ui::setText(card, "Label_Name", offer.name);
    ui::setImage(card, "Img_Bag", offer.picture);
    for (size_t i = 0; i < offer.goods.size(); ++i) {
        ui::setImage(card, formatText("Img_Icon_%d", i), offer.goods[i].picture);
        ui::setText(card, formatText("AtlasLabel_%d", i), offer.goods[i].count);
    }
    showSoldOut(card, !offer.onSale);
}

}  // namespace

void BagStorePage::decodeAhead(PicturesAhead& ahead, const Shelf& shelf) {
    ahead.askForLayout(shelf.layout);
    std::vector<std::string> pictures{"icon_cart.png", "icon_lock.png"};
    for (int index = 0; index < BagOffer::count(shelf.kind); ++index) {
        const BagOffer offer = BagOffer::of(shelf.kind, index);
        pictures.push_back(offer.picture);
        for (const BagOffer::Goods& goods : offer.goods) pictures.push_back(goods.picture);
    }
    ahead.askFor(pictures);
}

void BagStorePage::onEnter() {
    Studio_QX_Layer::onEnter();
    if (!QX_setJsonFile(m_shelf.layout)) return;
    bindCustomerService(root());
    observe(m_shelf.soldNotification, &BagStorePage::stockChanged);
    // Paying raises the VIP level, which may unlock further bags.
    observe("PayAddScore", &BagStorePage::QX_UpdateScollView);
    QX_UpdateScollView();
    QX_updateTime();
    schedule(&BagStorePage::QX_updateTime, 1);
}

void BagStorePage::QX_UpdateScollView() {
    std::vector<int> order(BagOffer::count(m_shelf.kind));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so the bags keep their order within each half: with 0 and 2 of five sold, the places
    // show 1, 3, 4, 0, 2.
    std::ranges::stable_partition(order, [this](int index) { return BagOffer::of(m_shelf.kind, index).onSale; });

    for (size_t place = 0; place < order.size(); ++place) {
        const int index = order[place];
        const BagOffer offer = BagOffer::of(m_shelf.kind, index);
        Widget* card = widget(formatText("Bag_%d", place));
        showBag(card, offer);
        // Found by type, because the loop names the button after its bag, and a refill may give
        // the card another one.
        for (Button* button : card->childrenOfType<Button>()) {
            button->setName(formatText("Btn_Buy_%d", index));
            button->setText(priceText(offer.price));
            button->setIcon(offer.refusal.empty() ? "icon_cart.png" : "icon_lock.png");
            // A locked bag stays bright under its lock icon; only a sold one dims.
            button->setBright(offer.onSale);
            ui::onTap(button, [this, index] { confirm(index); });
        }
    }
    showStanding();
}

void BagStorePage::showStanding() {
    if (m_shelf.kind == BagKind::Vip) {
        setText("AtlasLabel_VIP", formatText("VIP%d", VipLevel_QX_Helper::share()->getVipLevel()));
    } else if (m_shelf.kind == BagKind::Fruition) {
        setImage("Image_Level", formatText("Medal%d.png", MedalLevel_QX_Helper::share()->QX_getMedalLevel()));
    }
}

void BagStorePage::QX_updateTime() {
    Store_QX_Helper* store = Store_QX_Helper::share();
    // A true result means the stock was set up anew, so the page and the store hints follow at
    // once; otherwise just the clock text changes.
    if (m_shelf.kind == BagKind::Prop ? store->InitializePropStore() : store->Initialize(m_shelf.kind)) stockChanged();
    setText("Label_UpdateTime", storeCountdownText(m_shelf.page));
}

void BagStorePage::stockChanged() {
    QX_UpdateScollView();
    postNotification("UpdateStoreInfo");
    postNotification("UpdateNewStoreHint");
}

// The offer is read again at the tap, as it may have changed since the card was drawn. A bag with
// a refusal is let through to the dialog; only a sold one stops here.
void BagStorePage::confirm(int index) {
    if (BagOffer::of(m_shelf.kind, index).onSale) {
        openDialog<StorePop_QX_Dialog>(m_shelf.kind, index);
    } else {
        Pop_QX_Dialog::QX_createSimpleMsg(kWaitForRenewalText);
    }
}
