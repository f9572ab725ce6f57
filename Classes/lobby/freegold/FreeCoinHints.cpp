/*
 * Works out each hint afresh from the sign-in calendar, the channel settings and the share counts,
 * and keeps nothing between calls. A caller that shows a red dot must therefore ask again after
 * one of these changes.
 */
#include "lobby/freegold/FreeCoinHints.h"

#include <array>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/share/Share_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"

namespace freecoins {

namespace {

// The shares that pay coins: to a friend, and to the moments.
constexpr std::array kPaidShareKinds{1, 3};

}  // namespace

bool signInPrizeWaits() {
    const DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    return calendar->CheckDailySign() || calendar->QX_CheckContinuSign() || calendar->QX_CheckTotalSign();
}

bool sharePrizeWaits() {
    if (Server_QX_Config::share()->QX_GetChannelCfg().bShare == 0) return false;
    Share_QX_Helper* shares = Share_QX_Helper::share();
    for (const int kind : kPaidShareKinds) {
        // One kind below its limit is enough: with a limit of 1 each and counts of 1 and 0, the
        // second kind still pays.
        if (shares->getShareCount(kind) < Share_QX_Helper::getShareLimit(kind)) return true;
    }
    return false;
}

bool anyPrizeWaits() {
    return signInPrizeWaits() || sharePrizeWaits();
}

}  // namespace freecoins
