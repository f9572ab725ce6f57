/*
 * Adds up the money paid in the period and turns it into prize tiers. PayMoney only raises the
 * sum; Init compares it with the table and makes reached tiers claimable, and takePrize moves one
 * on to claimed. Sum and statuses are saved together and cleared together when a period begins.
 */
#include "activity/payback/Activity_QX_PayBackHelper.h"

#include <span>

#include "foundation/notify/Notification_QX_Center.h"
#include "model/save/Saturating.h"

Activity_QX_PayBackHelper* Activity_QX_PayBackHelper::share() {
    static auto* instance = new Activity_QX_PayBackHelper;
    return instance;
}

Activity_QX_PayBackHelper::Activity_QX_PayBackHelper() : PeriodModel(kActivityPayBack, "PayBack") { load(); }

void Activity_QX_PayBackHelper::describe(SaveFields& f) {
    f.numbered("m_ActivityDayStatus", m_ActivityDayStatus, kTierStatusRange);
    f("m_iMoney", m_iMoney, kNotNegative);
}

void Activity_QX_PayBackHelper::beginPeriod() {
    m_ActivityDayStatus = {};
    m_iMoney = 0;
}

// Opens no tier itself; that happens in Init at the next redraw, claim or hint check. Money paid
// while the activity is closed is not counted.
void Activity_QX_PayBackHelper::PayMoney(int yuan) {
    QX_CheckActiveInit();
    if (!isOpen()) return;
    addSaturating(m_iMoney, yuan);
    postNotification("ToTaskFinish");
    save();
}

void Activity_QX_PayBackHelper::Init() {
    QX_CheckActiveInit();
    if (!isOpen()) return;
    for (int tier = 0; tier < std::ssize(m_ActivityDayStatus); ++tier) {
        // Stopping at the first tier out of reach needs the table sorted by rising money. With 60
        // paid, the tiers of 3, 10 and 50 open and the loop ends at 100.
        if (m_iMoney < g_Activity_QX_PayBackPrizeInfo[tier].money) break;
        // Only a pending tier moves, so running Init again does not reopen a claimed one.
        advanceRow(m_ActivityDayStatus, tier, kTierPending, kTierClaimable);
    }
    save();
}

int Activity_QX_PayBackHelper::GetMoney() const { return isOpen() ? m_iMoney : 0; }

std::optional<SeaPrizeInfo> Activity_QX_PayBackHelper::takePrize(int tier) {
    // Lets a tier be taken even when the payment that reached it came after the last redraw.
    Init();
    if (!advanceStatus(m_ActivityDayStatus, tier, kTierClaimable, kTierClaimed)) return std::nullopt;
    const PayBackPrizeInfo& prize = g_Activity_QX_PayBackPrizeInfo[tier];
    return SeaPrizeInfo{prize.type, prize.count};
}

bool Activity_QX_PayBackHelper::QX_IsGetActiveTaskPrize() {
    Init();
    return anyClaimable(m_ActivityDayStatus);
}

// Yuan to the next tier; the top one is not held out as a goal.
int Activity_QX_PayBackHelper::GetActiveTaskUnDoneNum() {
    const int money = GetMoney();
    // Leaves out the last tier: 60 paid gives 40, the way to 100, but from 600 on the result is -1
    // although 2000 is still ahead.
    for (const PayBackPrizeInfo& tier : std::span(g_Activity_QX_PayBackPrizeInfo).first(m_ActivityDayStatus.size() - 1)) {
        if (money < tier.money) return tier.money - money;
    }
    return -1;
}
