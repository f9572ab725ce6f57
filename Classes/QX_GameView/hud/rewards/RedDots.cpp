/*
 * Answers from the current state of the models whether a button deserves a dot, and stores nothing
 * itself. Tags that form a row are turned into an index for the activity or prop behind them. The
 * remaining tags are handled one by one, and an unknown tag has no dot.
 */
#include "QX_GameView/hud/rewards/RedDots.h"

#include "QX_GameView/hud/HudTag.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "lobby/freegold/FreeCoinHints.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"

namespace {

constexpr int kExchangeHint = 10;
constexpr HudTag::Row kSingleActivities{152, kActivityCount};
constexpr int kMedalGroupCount = 5;

// Tries the indexes from 0 to count - 1 and stops at the first that passes; a count of 0 gives
// false.
template <class Test>
bool anyBelow(int count, Test test) {
    for (int index = 0; index < count; ++index) {
        if (test(index)) return true;
    }
    return false;
}

bool hasProp(int prop) {
    return SkillPropHelper::share()->GetPropCount(static_cast<PropType>(prop)) > 0;
}

bool activityHasPrize(int activity) {
    HolidayActive_QX_Helper* hub = HolidayActive_QX_Helper::share();
    // A prize in a closed activity doesn't count.
    return hub->IsOpenHolidayActive(activity) && hub->QX_IsGetActiveTaskPrize(activity);
}

bool hasMedalPrize() {
    const MedalLevel_QX_Helper* medals = MedalLevel_QX_Helper::share();
    return anyBelow(kMedalGroupCount, [&](int group) { return medals->QX_CheckGetMedalTaskPrize(group); }) ||
           anyBelow(MedalLevel_QX_Helper::kTodayTaskCount, [&](int task) { return medals->QX_checkTodayMedal(task); });
}

bool affordsExchange() {
    return anyBelow(std::ssize(Exchange_QX_Helper::g_ExchangePrize),
                    [](int prize) { return Exchange_QX_Helper::share()->checkExchange(prize); });
}

}  // namespace

bool hud::isHint(int tag) {
    using namespace HudTag;
    if (kSingleActivities.contains(tag)) return activityHasPrize(kSingleActivities.indexOf(tag));
    // Adding the index to the first prop works only while the props are numbered in the same order
    // as the buttons, without gaps. The submarines need the same.
    if (kTorpedoes.contains(tag)) return hasProp(Prop_BoxBomb0 + kTorpedoes.indexOf(tag));
    if (kSubmarines.contains(tag)) return hasProp(Prop_Submarine0 + kSubmarines.indexOf(tag));
    switch (tag) {
        case kExchangeHint: return affordsExchange();
        case kPurse: return MorrowPurse_QX_Helper::share()->QX_IsGetMorrowPurseScore();
        case kFreeCoins: return freecoins::anyPrizeWaits();
        case kMedals: return hasMedalPrize();
        // Lights up when at least one open activity has a prize, by the same test that the single
        // activity buttons use.
        case kActivities: return anyBelow(kActivityCount, activityHasPrize);
        case kNewPlayerActivity: return HolidayActive_QX_Helper::share()->QX_IsGetActiveTaskPrize(kActivityNewPlayer);
        default: return false;
    }
}
