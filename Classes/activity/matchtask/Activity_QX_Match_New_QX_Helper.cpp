/*
 * Counts the progress of the daily tasks and keeps the status of their prizes. Callers report
 * amounts through updateTaskInfo, which makes a task claimable when it reaches its target, and
 * QX_getPrize then moves it to claimed. Both lists are cleared when the server day changes.
 */
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"

#include "model/save/Saturating.h"

namespace {

// By MatchTask.
constexpr std::array<int, Activity_QX_Match_New_QX_Helper::kTasks> kTargets{1, 3, 500000, 1};

// A task's progress stops at its target.
constexpr auto kProgressRanges = [] {
    std::array<SaveRange, kTargets.size()> ranges{};
    // Taken from kTargets, so a changed target also changes the range of the saved progress.
    for (size_t task = 0; task < kTargets.size(); ++task) ranges[task] = {0, kTargets[task]};
    return ranges;
}();
constexpr std::array<SeaPrizeInfo, Activity_QX_Match_New_QX_Helper::kTasks> g_PrizeMatch_NewInfo{{
    {kPrizeCoins1, 1000},
    {kPrizeDrill1, 1},
    {kPrizeCoins1, 1000},
    {kPrizeCoins1, 18888},
}};

}  // namespace

Activity_QX_Match_New_QX_Helper* Activity_QX_Match_New_QX_Helper::share() {
    static auto* instance = new Activity_QX_Match_New_QX_Helper;
    return instance;
}

Activity_QX_Match_New_QX_Helper::Activity_QX_Match_New_QX_Helper() : ActivityModel("ActivityMatch_New.dat") {
    load();
    QX_CheckActiveInit();
}

void Activity_QX_Match_New_QX_Helper::describe(SaveFields& f) {
    f("m_lDateInfo", m_lDateInfo);
    f("m_iTaskGetInfo", m_iTaskGetInfo, kTierStatusRange);
    f.eachWithin("m_iTaskInfo", m_iTaskInfo, kProgressRanges);
}

bool Activity_QX_Match_New_QX_Helper::QX_CheckActiveInit() {
    if (!isAnotherServerDay(m_lDateInfo)) return false;
    m_lDateInfo = serverStamp();
    m_iTaskGetInfo = {};
    m_iTaskInfo = {};
    save();
    return true;
}

void Activity_QX_Match_New_QX_Helper::updateTaskInfo(int task, int64_t amount) {
    // Comes first, so that an amount reported after midnight counts for the new day and is not
    // wiped by a later reset.
    QX_CheckActiveInit();
    // A task that is claimable or claimed takes no more progress, so its status cannot fall back.
    if (!hasRow(kTargets, task) || m_iTaskGetInfo[task] != kTierPending) return;
    // The sum saturates before it is clamped, so a huge amount cannot wrap round: 499000 plus 5000
    // stops at 500000. The test for equality below relies on this clamp.
    m_iTaskInfo[task] = std::clamp(saturatingSum(m_iTaskInfo[task], amount), 0, kTargets[task]);
    if (m_iTaskInfo[task] == kTargets[task]) m_iTaskGetInfo[task] = kTierClaimable;
    save();
}

void Activity_QX_Match_New_QX_Helper::getTaskCount(int task, int& progress, int& target) const {
    progress = rowOr(m_iTaskInfo, task, 0);
    target = rowOr(kTargets, task, 0);
}

// Succeeds once per task and day, as the status must be claimable and leaves that state here.
bool Activity_QX_Match_New_QX_Helper::QX_getPrize(int task) {
    if (!advanceRow(m_iTaskGetInfo, task, kTierClaimable, kTierClaimed)) return false;
    save();
    return true;
}

SeaPrizeInfo Activity_QX_Match_New_QX_Helper::getTaskPrizeInfo(int task) const { return rowOrFirst(g_PrizeMatch_NewInfo, task); }
