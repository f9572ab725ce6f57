// The ids under which the pay statistics note where a purchase began (PanStatistics_QX_Helper::setSub2ID).
#pragma once

#include "foundation/statistics/PanStatistics_QX_Helper.h"

enum class PayEntrance { MissedSignIn = 1, GoldStore, FirstPay, LuckyBag, QuickPay, TodaysOffers };

inline void notePayEntrance(PayEntrance entrance) {
    PanStatistics_QX_Helper::share()->setSub2ID(static_cast<int>(entrance));
}
