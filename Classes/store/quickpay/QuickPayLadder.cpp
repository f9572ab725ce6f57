/*
 * Keeps a player's rung as a price and a count of refusals, both in VipLevel_QX_Helper, and
 * derives the pack to offer from the price alone. A purchase goes through climb and a closed offer
 * through refuse, so the next currentPack sees the change. helpTableWithoutPaying reads the
 * refusal count that refuse changes, so a caller has to run it first.
 */
#include "store/quickpay/QuickPayLadder.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "foundation/statistics/TimeStatistics_QX_Helper.h"
#include "model/reward/FirstAidHelper.h"
#include "model/save/Saturating.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace QuickPayLadder {
namespace {

constexpr CoinPack kBottom{6, 66000, 60000, 10};
constexpr CoinPack kMiddle{12, 144000, 120000, 20};
constexpr CoinPack kTop{25, 325000, 250000, 30};
constexpr int kLongTimePlayerSeconds = 4 * 60 * 60;

}  // namespace

CoinPack currentPack() {
    const int lastPrice = VipLevel_QX_Helper::share()->getQuickPayMoneyScore();
    // A stored 0 gives the 6 pack, 6 gives 12, and any other price gives 25, so a player who paid
    // 12 or 25 is offered the top.
    return lastPrice == 0 ? kBottom : lastPrice == kBottom.price ? kMiddle : kTop;
}

void climb(int pricePaid) {
    VipLevel_QX_Helper::share()->setQuickPayMoneyScore(pricePaid);
    VipLevel_QX_Helper::share()->setCloseTimesScore(0);
}

void refuse(int leastPriceForMiddle) {
    VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    const int refusals = vip->getCloseTimesScore();
    const bool newcomer =
        vip->getPayMoney() == 0 && TimeStatistics_QX_Helper::share()->m_iTime < kLongTimePlayerSeconds;
    if (refusals < 1 || newcomer) return vip->setCloseTimesScore(saturatingSum(refusals, 1));
    // The price stored is the one below the rung wanted: 6 makes currentPack offer 12, and 0 makes
    // it offer 6.
    vip->setQuickPayMoneyScore(vip->getQuickPayMoneyScore() >= leastPriceForMiddle ? kBottom.price : 0);
    vip->setCloseTimesScore(0);
}

void helpTableWithoutPaying(Refused offer) {
    SingleGame_QX_Layer* table = SingleGame_QX_Layer::current();
    if (!table) return;
    const bool firstRefusal = VipLevel_QX_Helper::share()->getCloseTimesScore() == 0;
    const bool cannonHelps = table->QX_getScore() >= Game_QX_Helper::GetCustomMinCannon();
    const bool reliefLeft = FirstAidHelper::share()->getCount() > 0;
    if (offer == Refused::LuckyBag) {
        if (firstRefusal && cannonHelps) return table->AutoLowConnon();
        if (reliefLeft) table->UpdateShowQuickPay_QX_Layer();
        return;
    }
    if (firstRefusal && cannonHelps) return;
    if (reliefLeft) return table->UpdateShowQuickPay_QX_Layer();
    if (cannonHelps) table->AutoLowConnon();
}

}  // namespace QuickPayLadder
