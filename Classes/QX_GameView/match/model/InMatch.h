// Whether a match of either arena mode is running.
#pragma once

#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"

inline bool inMatch() {
    return Match_QX_Helper::share()->getRoom() != 0 || Match_New_QX_Helper::share()->getRoom() != 0;
}
