/*
 * Offers one of two bags, picked by the size given to the constructor, and treats the close button
 * as a refusal, which QuickPayLadder is told of before the dialog goes.
 */
#include "store/offers/LuckBag_QX_Dialog.h"

#include "store/common/OfferWidgets.h"
#include "store/common/PayEntrance.h"
#include "store/quickpay/QuickPayLadder.h"

namespace {

struct LuckyBag {
    CoinPack pack;
    int worth;  // In yuan.
};
// Price and coins, then the worth shown beside the price: 100000 coins for 3 yuan, against 20.
constexpr LuckyBag kLargeBag{{3, 100000}, 20};
constexpr LuckyBag kSmallBag{{1, 50000}, 15};

// Turning this offer down never takes a buyer below the middle rung.
constexpr int kLeastPriceForMiddleRung = 2;

}  // namespace

void LuckBag_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_LuckBagLayer.json")) return;
    const LuckyBag bag = m_bagSize == Size::Large ? kLargeBag : kSmallBag;
    setText("AtlasLabel_LuckBagDialog_Pay0", priceText(bag.pack.price));
    setText("AtlasLabel_LuckBagDialog_Pay1", priceText(bag.worth));
    setText("AtlasLabel_LuckBagDialog_Score", bag.pack.coins);
    setText("AtlasLabel_LuckBagDialog_SkillBag", GoodsKind::kLuckyBagSkillPacks);
    // The bag is captured by value, since the local is gone when the tap comes.
    onTap("FirstPayDialog_BtnPay2", [this, bag] { buy(bag.pack, PayType::LuckyBag); });
    onTap("Btn_FirstPayDialog_Close", [this] {
        QuickPayLadder::helpTableWithoutPaying(QuickPayLadder::Refused::LuckyBag);
        // Both bags pass the same 2 here, though they cost 3 and 1.
        QuickPayLadder::refuse(kLeastPriceForMiddleRung);
        destroy();
    });
    QX_display(true);
    notePayEntrance(PayEntrance::LuckyBag);
}
