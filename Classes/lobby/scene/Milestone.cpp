/*
 * Reports a milestone under its enum value, and only if the sign-in helper's check for that value
 * agrees.
 */
#include "lobby/scene/Milestone.h"

#include "model/signin/DailyLand_QX_Helper.h"
#include "store/orders/IDFA_QX_Helper.h"

void reportMilestone(Milestone milestone) {
    const int type = static_cast<int>(milestone);
    if (DailyLand_QX_Helper::share()->QX_CheckSendTruePlayTime(type))
        IDFA_QX_Helper::share()->QX_statisticTruePlay(type);
}
