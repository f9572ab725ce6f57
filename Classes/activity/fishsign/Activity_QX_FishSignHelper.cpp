/*
 * Keeps one status for each step and the time of the last sign-in. Signing turns the first pending
 * step claimable, and taking a prize turns the first claimable step claimed, so steps fill in
 * order from the front. The counts that the page shows are derived from these statuses and are not
 * stored apart.
 */
#include "activity/fishsign/Activity_QX_FishSignHelper.h"

Activity_QX_FishSignHelper* Activity_QX_FishSignHelper::share() {
    static auto* instance = new Activity_QX_FishSignHelper;
    return instance;
}

Activity_QX_FishSignHelper::Activity_QX_FishSignHelper() : PeriodModel(kActivityFishSign, "FishSign") { load(); }

void Activity_QX_FishSignHelper::describe(SaveFields& f) {
    f("m_lFishSignTime", m_lFishSignTime);
    f.wrapped("g_FishSignPrizeInfo", "iStatus", m_statuses, kTierStatusRange);
}

// Both go back together: an old status would count as a signed step, and an old time from today
// would block the first sign-in.
void Activity_QX_FishSignHelper::beginPeriod() {
    m_lFishSignTime = 0;
    m_statuses = {};
}

bool Activity_QX_FishSignHelper::canSign() const { return CheckFishSign() && firstRowWith(m_statuses, kTierPending) >= 0; }

bool Activity_QX_FishSignHelper::sign() {
    if (!enterOpenPeriod() || !canSign()) return false;
    m_statuses[firstRowWith(m_statuses, kTierPending)] = kTierClaimable;
    // Comes after the status change, because the save inside it writes both.
    SetFishSignTime();
    return true;
}

void Activity_QX_FishSignHelper::SetFishSignTime() {
    if (serverStamp() == 0) return;
    m_lFishSignTime = serverStamp();
    save();
}

FishSignPrizeInfo Activity_QX_FishSignHelper::GetFishSignPrizeInfo(int step) const {
    FishSignPrizeInfo info = rowOrFirst(g_FishSignPrizeInfo, step);
    info.iStatus = GetFishSignStatus(step);
    return info;
}

int Activity_QX_FishSignHelper::signedSteps() const {
    // Counts back over the pending steps at the end. One claimed, one claimable and five pending
    // steps give 2.
    int steps = std::ssize(m_statuses);
    while (steps > 0 && m_statuses[steps - 1] == kTierPending) --steps;
    return steps;
}

int Activity_QX_FishSignHelper::shownStep() const {
    const int waiting = firstRowWith(m_statuses, kTierClaimable);
    // With three steps claimed and none waiting this is index 2; before the first sign-in, max
    // turns -1 into 0.
    return waiting >= 0 ? waiting : std::max(signedSteps() - 1, 0);
}

std::optional<int> Activity_QX_FishSignHelper::takePrize() {
    const int step = firstRowWith(m_statuses, kTierClaimable);
    // A step is given just when its status really moved on, so the same prize is not handed out
    // twice.
    if (!advanceStatus(m_statuses, step, kTierClaimable, kTierClaimed)) return std::nullopt;
    return step;
}

// Counts the prizes taken; a signed step whose prize still waits is not included.
int Activity_QX_FishSignHelper::GetActiveTaskUnDoneNum() { return static_cast<int>(std::ranges::count(m_statuses, kTierClaimed)); }
