/*
 * Adds up the coins spent in the current period and turns tiers claimable as the sum passes their
 * thresholds. The sum and the statuses go through describe() into the save and are cleared by
 * beginPeriod(), so a new field needs a line in both. Prizes and thresholds stay in the constant
 * table.
 */
#include "activity/expendback/Activity_QX_ExpendBackHelper.h"

#include "foundation/notify/Notification_QX_Center.h"
#include "model/save/Saturating.h"

Activity_QX_ExpendBackHelper* Activity_QX_ExpendBackHelper::share() {
    static auto* instance = new Activity_QX_ExpendBackHelper;
    return instance;
}

Activity_QX_ExpendBackHelper::Activity_QX_ExpendBackHelper() : PeriodModel(kActivityExpendBack, "ExpendBack") { load(); }

void Activity_QX_ExpendBackHelper::describe(SaveFields& f) {
    f("m_iExpendScore", m_iExpendScore, kNotNegative);
    f.wrapped("g_ExpendBackInfo", "iStatus", m_statuses, kTierStatusRange);
}

void Activity_QX_ExpendBackHelper::beginPeriod() {
    m_iExpendScore = 0;
    m_statuses = {};
}

void Activity_QX_ExpendBackHelper::CheckExpendBack(int coins) {
    if (!enterOpenPeriod()) return;
    addSaturating(m_iExpendScore, coins);
    for (int tier = 0; tier < std::ssize(m_statuses); ++tier) {
        // The thresholds rise, so the first one not passed ends the walk: a sum of 1200000 opens
        // tiers 0 and 1 and stops at 5000000.
        if (m_iExpendScore <= g_ExpendBackInfo[tier].threshold) break;
        advanceRow(m_statuses, tier, kTierPending, kTierClaimable);
    }
    postNotification("ToTaskFinish");
    save();
}

ExpendBackInfo Activity_QX_ExpendBackHelper::GetExpendBackInfo(int tier) const {
    ExpendBackInfo info = rowOrFirst(g_ExpendBackInfo, tier);
    info.iStatus = rowOrFirst(m_statuses, tier);
    return info;
}

// Coins to the next tier, in ten-thousands.
int Activity_QX_ExpendBackHelper::GetActiveTaskUnDoneNum() {
    for (const ExpendBackInfo& tier : g_ExpendBackInfo) {
        // With 450000 spent the next threshold is 1000000, and the missing 550000 gives 55; the
        // remainder is dropped.
        if (tier.threshold > m_iExpendScore) return static_cast<int>((tier.threshold - m_iExpendScore) / 10000);
    }
    return -1;
}
