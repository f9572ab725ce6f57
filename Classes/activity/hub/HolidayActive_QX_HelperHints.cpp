// The hub's questions to each activity: its red dot and its progress.
#include "activity/hub/HolidayActive_QX_Helper.h"

#include "activity/blessbag/Activity_QX_BlessBagHelper.h"
#include "activity/crazypan/Activity_QX_CrazyPanHelper.h"
#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"
#include "activity/expendback/Activity_QX_ExpendBackHelper.h"
#include "activity/festival/Activity_QX_FestivalHelper.h"
#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/fishpond/Activity_QX_FishpondOverlordHelper.h"
#include "activity/fishsign/Activity_QX_FishSignHelper.h"
#include "activity/line/Activity_QX_LineHelper.h"
#include "activity/luckyegg/Activity_QX_LuckyEggHelper.h"
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "activity/payback/Activity_QX_PayBackHelper.h"
#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"
#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"

namespace {

constexpr int kTicketsForHint = 10;

// Gives null for the new-player activity, the sea lottery and the tickets, as for numbers without
// an activity. Both callers then go on to a switch of their own, so an activity that is left out
// here needs its cases there, or it has no dot and 0 undone tasks.
ActivityModel* modelOf(int index) {
    switch (index) {
        case kActivityFestival: return Activity_QX_FestivalHelper::share();
        case kActivityEveryDayPay: return Activity_QX_EveryDayPay_QX_Helper::share();
        case kActivityPayBack: return Activity_QX_PayBackHelper::share();
        case kActivityExpendBack: return Activity_QX_ExpendBackHelper::share();
        case kActivityBlessBag: return Activity_QX_BlessBagHelper::share();
        case kActivityZhuanPan: return Activity_QX_ZhuanPanHelper::share();
        case kActivityFishOverlord: return Activity_QX_FishOverlordHelper::share();
        case kActivityLine: return Activity_QX_LineHelper::share();
        case kActivityWelFare: return Activity_QX_WelFareHelper::share();
        case kActivityFishSign: return Activity_QX_FishSignHelper::share();
        case kActivityStarsTime: return Activity_QX_StarsTimeHelper::share();
        case kActivityCrazyPan: return Activity_QX_CrazyPanHelper::share();
        case kActivityFishpond: return Activity_QX_FishpondOverlordHelper::share();
        case kActivityLuckyEgg: return Activity_QX_LuckyEggHelper::share();
        case kActivityMatchTasks: return Activity_QX_Match_New_QX_Helper::share();
        default: return nullptr;
    }
}

int treasureTickets() { return SkillPropHelper::share()->GetPropCount(Prop_SeaLottery); }

}  // namespace

// More than a question: for an open activity the model's period check runs first and may change
// its state. A closed one is asked as it stands, so kActivityMatchTasks, which is never open, is
// answered without that check. Testing for open also brings the rolling turns up to date before
// the model looks at its period.
bool HolidayActive_QX_Helper::QX_IsGetActiveTaskPrize(int index) {
    if (ActivityModel* model = modelOf(index)) {
        // What lapsed with an earlier period must not light this one's dot.
        if (IsOpenHolidayActive(index)) model->QX_CheckActiveInit();
        return model->QX_IsGetActiveTaskPrize();
    }
    switch (index) {
        case kActivityNewPlayer: return NewPlayerActive_QX_Helper::share()->QX_IsGetActiveTaskPrize();
        case kActivityTickets: return treasureTickets() >= kTicketsForHint;
        case kActivitySeaLottery: return Activity_QX_SeaLotteryHelper::share()->QX_IsGetActiveTaskPrize();
        default: return false;
    }
}

// Runs no period check of its own, unlike the red dot, so ask for the dot first where the number
// must belong to the current period.
int HolidayActive_QX_Helper::GetActiveTaskUnDoneNum(int index) {
    if (ActivityModel* model = modelOf(index)) return model->GetActiveTaskUnDoneNum();
    switch (index) {
        case kActivityNewPlayer:
        // These two give no count; callers must be ready for a negative number.
        case kActivitySeaLottery: return -1;
        // With 4 tickets 6 are still missing; with 10 or more the result stays at 1, so it never
        // runs into the 0 and -1 of the other cases. Whether the hint is reached is for the dot to
        // tell, not for this number.
        case kActivityTickets: return std::max(kTicketsForHint - treasureTickets(), 1);
        default: return 0;
    }
}
