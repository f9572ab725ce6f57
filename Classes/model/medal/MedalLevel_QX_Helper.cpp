/*
 * Tracks the player's medal points and the daily and weekly prizes that hang on them. Game events
 * enter through QX_checkMedal, which turns matching open tasks claimable; QX_FinishMedalTaskPrize
 * then claims a task and adds its points to the lasting score, today's score and the week's score.
 * The medal level is not stored but worked out from the lasting score. Days and weeks roll over
 * lazily: the stored dates are compared with the server's day when an event or points arrive, so
 * those checks must run before anything is counted.
 */
#include "model/medal/MedalLevel_QX_Helper.h"

#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/medal/MedalRules.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/save/Saturating.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

// One score for each level from 0 to the top, so below the top level the row for level + 1 exists.
static_assert(kMedalLevelScores.size() == MedalLevel_QX_Helper::kTopLevel + 1);

// A step is reached by a week score above its target.
constexpr std::array<int, MedalLevel_QX_Helper::kWeekPrizeCount> kWeekTargets{2200, 4400, 6600};
constexpr int kWeekScorePerDay = 1500;
// A week's score counts from its Monday and takes at most a day's share on each of its days.
constexpr SaveRange kWeekScoreRange{0, 7 * kWeekScorePerDay};

// The medal levels of simulated players, by VIP level.
struct LevelSpan {
    int lowest;
    int count;
};

// VIP level 2 has {1, 6}, which gives medal levels 1 to 6; VIP level 10 gives 12 to 16.
constexpr std::array<LevelSpan, VipLevel_QX_Helper::kTopLevel + 1> kRivalLevels{
    {{0, 5}, {0, 6}, {1, 6}, {4, 4}, {4, 4}, {5, 5}, {7, 6}, {8, 6}, {9, 6}, {11, 5}, {12, 5}}};

constexpr int kNewPlayerMedalDay = 4;

}  // namespace

MedalLevel_QX_Helper* MedalLevel_QX_Helper::share() {
    static auto* instance = new MedalLevel_QX_Helper;
    return instance;
}

// Both dates start at the present server time and are replaced by the load if the file has them.
// They stay 0 while the server time is unknown, which renewDay allows for.
MedalLevel_QX_Helper::MedalLevel_QX_Helper()
    : RankedModel("MedalLevel.dat", "/rankQianScore/daysApi2"),
      m_lCurrenTime(Date_QX_Helper::GetWebTime()),
      m_lFirstTime(m_lCurrenTime) {
    keepChecked();
    load();
    Sign_Medalcore();
    QX_onTimer();
}

void MedalLevel_QX_Helper::describe(SaveFields& f) {
    RankedModel::describe(f);
    f("m_lMedalScore", m_medalScore.value);
    f("szSign_Medalscore", m_medalScore.signature);
    f("m_lTodayMedalScore", m_lTodayMedalScore, kNotNegative);
    f("m_lTodayFishScore", m_lTodayFishScore, kAmount);
    // Each of the day's prizes is taken once.
    f.numbered("m_iTodayTaskNum", m_iTodayTaskNum, {0, 1});
    f("m_lCurrenTime", m_lCurrenTime, kStoredTimeRange);
    f("m_lFirstTime", m_lFirstTime, kStoredTimeRange);
    // Targets, kinds and rewards come from openMedalTasks, so just the status is stored, matched
    // by row.
    f.records("g_MedalInfo", m_tasks,
              [](SaveFields& row, MedalInfo& task) { row("cbStatus", task.cbStatus, kRewardStatusRange); });
    f("m_lWeekPrizeScore", m_lWeekPrizeScore, kWeekScoreRange);
    f("m_lTodayWeekPrizeScore", m_lTodayWeekPrizeScore, {0, kWeekScorePerDay});
    f("m_lWeekPrizeTime", m_lWeekPrizeTime, kStoredTimeRange);
    f.numbered("m_iUserWeekPrizeInfo", m_iUserWeekPrizeInfo, kRewardStatusRange);
}

void MedalLevel_QX_Helper::Sign_Medalcore() {
    m_medalScore.sign();
    save();
}

void MedalLevel_QX_Helper::QX_SetMedalScore(int64_t score) {
    if (m_medalScore.changeTo(score)) save();
}

void MedalLevel_QX_Helper::QX_AddMedalScore(int score) {
    // The sum is made in 64 bits so that a large score cannot overflow before QX_SetMedalScore
    // receives it.
    QX_SetMedalScore(int64_t{m_medalScore.value} + score);
}

int MedalLevel_QX_Helper::QX_getMedalLevel() const {
    return levelReached(kMedalLevelScores, m_medalScore.value);
}

// The points at which the next level begins, or 0 at the top level, where there is no further row.
int MedalLevel_QX_Helper::QX_getNextMedalScore() const {
    return rowOrZero(kMedalLevelScores, QX_getMedalLevel() + 1);
}

// Progress within the present level, not from zero. Between bounds of 100 and 300, a score of 150
// gives 50 * 100 / 200 = 25. The top level returns early because it has no upper bound to divide
// by.
int MedalLevel_QX_Helper::QX_getMedalScorePercent() const {
    const int level = QX_getMedalLevel();
    if (level == kTopLevel) return 100;
    return std::max(m_medalScore.value - kMedalLevelScores[level], 0) * 100 /
           (kMedalLevelScores[level + 1] - kMedalLevelScores[level]);
}

int MedalLevel_QX_Helper::QX_RandOtherMedalLevel(int vip) {
    return hasRow(kRivalLevels, vip) ? kRivalLevels[vip].lowest + drawBelow(kRivalLevels[vip].count) : 0;
}

bool MedalLevel_QX_Helper::QX_CheckRestFrutionLayer() const {
    // A date of 0 means that no server time has been recorded yet, which is no reason to throw
    // away progress.
    return m_lCurrenTime != 0 && isAnotherServerDay(m_lCurrenTime);
}

void MedalLevel_QX_Helper::QX_RestFrutionTask() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    // Without a server time the day cannot be dated, so the old tasks and scores stay until a
    // later call.
    if (now == 0) return;
    m_lCurrenTime = now;
    m_lTodayFishScore = 0;
    m_lTodayMedalScore = 0;
    m_iTodayTaskNum = {};
    m_tasks = openMedalTasks();
    save();
}

// What a new player did before the server time first came belongs to that first day.
void MedalLevel_QX_Helper::renewDay() {
    // Dating the day first makes the check below see today, so progress made while the date was 0
    // is kept.
    if (m_lCurrenTime == 0) m_lCurrenTime = Date_QX_Helper::GetWebTime();
    if (QX_CheckRestFrutionLayer()) QX_RestFrutionTask();
}

void MedalLevel_QX_Helper::QX_checkMedal(MedalKind kind, int64_t value) {
    renewDay();
    if (kind == MedalKind::CatchCoins) m_lTodayFishScore = saturated<int32_t>(value);
    for (MedalInfo& task : m_tasks) {
        if (task.cbKind != kind || task.cbStatus != RewardStatus::Open) continue;
        // A catch completes all open thresholds it reaches: 600 coins finish the tasks for 100,
        // 200 and 500 but not 1000. Other kinds need the exact value, since theirs are often codes
        // or grades; a fish worth 13 completes neither the task for 12 nor the one for 15.
        if (kind == MedalKind::CatchCoins ? value >= task.iTarget : value == task.iTarget) complete(task);
    }
}

void MedalLevel_QX_Helper::complete(MedalInfo& task) {
    task.cbStatus = RewardStatus::Claimable;
    // The new status is saved before the listeners hear of it.
    save();
    postNotification("MedalFinish", task);
    postNotification("UpdateHint");
    postNotification("UpdateSelectSceneHint");
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::FinishMedalTask);
}

const MedalInfo* MedalLevel_QX_Helper::QX_getMedalInfo(int row) const {
    return hasRow(m_tasks, row) ? &m_tasks[row] : nullptr;
}

// A claimable task counts just if its kind is in the group and is offered.
bool MedalLevel_QX_Helper::QX_CheckGetMedalTaskPrize(int group) const {
    return std::ranges::any_of(m_tasks, [group](const MedalInfo& task) {
        return task.cbStatus == RewardStatus::Claimable && medalGroupOf(task.cbKind) == group &&
               isMedalOffered(task.cbKind);
    });
}

void MedalLevel_QX_Helper::QX_FinishMedalTaskPrize(int row) {
    if (!hasRow(m_tasks, row) || m_tasks[row].cbStatus != RewardStatus::Claimable) return;
    // The status changes before the points are added, so a repeated call for this row stops at the
    // check above. It is written to the file by the saves in the calls below.
    m_tasks[row].cbStatus = RewardStatus::Claimed;
    const int points = m_tasks[row].iReward * VipLevel_QX_Helper::share()->GetVipMedalTaskMultiple();
    QX_AddMedalScore(points);
    QX_AddTodayMedalScore(points);
    // The week's score may take fewer points than the other two, because it has a limit per day.
    addWeekPrizeScore(points);
    announceLevel();
}

// The welfare activity and the new player's week have tasks that ask for a medal level.
void MedalLevel_QX_Helper::announceLevel() const {
    const int level = QX_getMedalLevel();
    Activity_QX_WelFareHelper::share()->reachMedalLevel(level);
    postNotification("UpdateWelFareInfo");

    auto* newPlayer = NewPlayerActive_QX_Helper::share();
    if (level > 0 && newPlayer->QX_GetNewPlayerTaskTheDay() == kNewPlayerMedalDay) {
        newPlayer->QX_CheckNewPayerTask(NewPlayerTask::ReachMedalLevel);
    }
}

void MedalLevel_QX_Helper::QX_AddTodayMedalScore(int score) {
    addSaturating(m_lTodayMedalScore, score);
    save();
}

bool MedalLevel_QX_Helper::QX_checkTodayMedal(int task) const {
    const auto& thresholds = Server_QX_Config::share()->QX_GetScoreCfg().iTodayFrutionScore;
    // True while the prize is waiting: the score has reached the threshold and the prize has not
    // been taken today.
    return hasRow(thresholds, task) && m_lTodayMedalScore >= thresholds[task] && !QX_CheckGetTodayTaskPrize(task);
}

bool MedalLevel_QX_Helper::QX_CheckGetTodayTaskPrize(int task) const {
    return rowOrZero(m_iTodayTaskNum, task) > 0;
}

// Records that the prize is taken, after which QX_checkTodayMedal answers false for it until the
// day is renewed.
void MedalLevel_QX_Helper::QX_FinishTodayMedal(int task) {
    if (!hasRow(m_iTodayTaskNum, task)) return;
    addSaturating(m_iTodayTaskNum[task], 1);
    save();
}

// A new day in the same week clears just the day's share. A new week also clears the week's score
// and the state of its prizes. The date is stamped last because both checks need the old one.
void MedalLevel_QX_Helper::CheckRestWeekPrizeInfo() {
    if (!isAnotherServerDay(m_lWeekPrizeTime)) return;
    if (!Date_QX_Helper::CheckSameWeek(m_lWeekPrizeTime)) {
        m_lWeekPrizeScore = 0;
        m_iUserWeekPrizeInfo = {};
    }
    m_lTodayWeekPrizeScore = 0;
    m_lWeekPrizeTime = Date_QX_Helper::GetWebTime();
    save();
}

void MedalLevel_QX_Helper::addWeekPrizeScore(int score) {
    CheckRestWeekPrizeInfo();
    // Points beyond the day's 1500 are dropped for the week: with 1400 already counted, 300 more
    // add 100. The day's share never passes the limit, so the upper bound of the clamp is not
    // negative.
    const int counted = std::clamp(score, 0, kWeekScorePerDay - m_lTodayWeekPrizeScore);
    m_lTodayWeekPrizeScore += counted;
    // A week holds seven dates, though a change of time zone within it can make one more: the score stays within
    // what seven days give, as its file is read.
    m_lWeekPrizeScore = static_cast<int32_t>(std::min<int64_t>(saturatingSum(m_lWeekPrizeScore, counted), kWeekScoreRange.high));
    for (int step = 0; step < kWeekPrizeCount; ++step) {
        RewardStatus& status = m_iUserWeekPrizeInfo[step];
        // Several steps can open at once. A score of exactly 2200 opens nothing, 2201 opens the
        // first step, and steps already claimed are left alone.
        if (status == RewardStatus::Open && m_lWeekPrizeScore > kWeekTargets[step]) status = RewardStatus::Claimable;
    }
    save();
}

// The first step not yet claimed, which is the one to show next. Once all are claimed it stays on
// the last, so the result is a valid index for kWeekTargets.
int MedalLevel_QX_Helper::getWeekPrizeID() const {
    int step = 0;
    while (step < kWeekPrizeCount - 1 && m_iUserWeekPrizeInfo[step] == RewardStatus::Claimed) ++step;
    return step;
}

int MedalLevel_QX_Helper::getWeekPrizeDoneScore() const {
    return kWeekTargets[getWeekPrizeID()];
}

bool MedalLevel_QX_Helper::getIsWeekPrize() const {
    return std::ranges::count(m_iUserWeekPrizeInfo, RewardStatus::Claimable) > 0;
}

std::optional<int> MedalLevel_QX_Helper::getWeekPrize() {
    if (getWeekPrizeStatus() != RewardStatus::Claimable) return std::nullopt;
    // Prizes are handed out from the lowest step up, one per call. The step is read before it is
    // marked as claimed, since getWeekPrizeID moves on to the next one after that.
    const int step = getWeekPrizeID();
    m_iUserWeekPrizeInfo[step] = RewardStatus::Claimed;
    save();
    return step;
}
