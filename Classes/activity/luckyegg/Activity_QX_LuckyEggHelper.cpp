/*
 * Keeps the day's state of the eggs: a payment moves an egg from pending to claimable, and a smash
 * moves it on to claimed. The coins depend on how many eggs were smashed before it that day, not
 * on which egg it is. A new server day clears both the statuses and the count.
 */
#include "activity/luckyegg/Activity_QX_LuckyEggHelper.h"

#include "activity/common/Chance.h"
#include "foundation/notify/Notification_QX_Center.h"

namespace {

// By the number of eggs already smashed today, whichever they were.
constexpr std::array<int, 3> kPaybackBases{12000, 30000, 95200};
constexpr std::array<EggPayback, 3> kShownPaybacks{{{12000, 120000}, {30000, 300000}, {100000, 950000}}};

// The weights add up to 100.
constexpr std::array<Chance<float>, 7> kPaybackFactors{
    {{12, 1.1f}, {20, 1.3f}, {35, 1.5f}, {12, 2.0f}, {10, 3.0f}, {6, 5.0f}, {5, 9.0f}}};

constexpr int kLastEgg = 2;

}  // namespace

Activity_QX_LuckyEggHelper* Activity_QX_LuckyEggHelper::share() {
    static auto* instance = new Activity_QX_LuckyEggHelper;
    return instance;
}

Activity_QX_LuckyEggHelper::Activity_QX_LuckyEggHelper() : ActivityModel("ActivityLuckyEgg.dat") {
    // Loaded first, because the day check compares the saved stamp.
    load();
    QX_CheckActiveInit();
}

void Activity_QX_LuckyEggHelper::describe(SaveFields& f) {
    f("m_iSmashCount", m_iSmashCount, {0, std::ssize(kEggPrices)});
    f("m_lDateInfo", m_lDateInfo);
    f("m_iSmashInfo", m_iSmashInfo, kTierStatusRange);
}

bool Activity_QX_LuckyEggHelper::QX_CheckActiveInit() {
    if (!isAnotherServerDay(m_lDateInfo)) return false;
    m_iSmashCount = 0;
    m_iSmashInfo = {};
    m_lDateInfo = serverStamp();
    save();
    return true;
}

int Activity_QX_LuckyEggHelper::OnPaySuccess(int yuan) {
    // The day is checked before the egg is unlocked; otherwise the next check would wipe a
    // purchase made just after midnight.
    QX_CheckActiveInit();
    const int egg = firstRowWith(kEggPrices, yuan);
    if (!advanceRow(m_iSmashInfo, egg, kTierPending, kTierClaimable)) return -1;
    save();
    postNotification("UpdateLuckyUI");
    return egg;
}

int Activity_QX_LuckyEggHelper::QX_SmashEgg(int egg) {
    if (!advanceRow(m_iSmashInfo, egg, kTierClaimable, kTierClaimed)) return 0;
    // Capped at the last row of kPaybackBases, which also keeps the saved count at 3 or less. A
    // first smash that draws 1.5 pays 12000 * 1.5 = 18000.
    const int order = std::min(m_iSmashCount, kLastEgg);
    m_iSmashCount = order + 1;
    save();
    return static_cast<int>(drawOutcome(kPaybackFactors) * static_cast<float>(kPaybackBases[order]));
}

EggPayback Activity_QX_LuckyEggHelper::shownPayback() const { return kShownPaybacks[std::min(m_iSmashCount, kLastEgg)]; }
