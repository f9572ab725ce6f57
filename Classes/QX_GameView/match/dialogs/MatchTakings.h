// What a match of the second arena mode has brought or cost the player, for the usage statistics.
#pragma once

#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"

// The prize less the coins fired. Outside such a match nothing is reported.
inline void reportMatchTakings(int prize) {
    constexpr int kFirstRoomStatistic = 220;
    const Match_New_QX_Helper* match = Match_New_QX_Helper::share();
    if (match->getRoom() == 0) return;
    PanStatistics_QX_Helper::share()->QX_useFunction(kFirstRoomStatistic + match->getRoom(),
                                                     int64_t{prize} + match->getUseScore());
}
