/*
 * Runs the new player's week on a fixed table of 28 goals. SetNewPlayerTime starts a round once
 * the server time is known; reports then count down today's rows, and a finished row becomes
 * claimable. Each row can hold a drawn ball, and the balls of all seven days decide whether the
 * final prize opens on the last day. Everything that a new round must reset lives in Round, while
 * the start time and the mark of the round stand beside it. Setters save at once.
 */
#include "model/newplayer/NewPlayerActive_QX_Helper.h"

#include <algorithm>
#include <span>

#include "activity/hub/HolidayActive_QX_Helper.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"

namespace {

using enum NewPlayerTask;

constexpr int kTasksPerDay = NewPlayerActive_QX_Helper::kTasksPerDay;
constexpr int kDayCount = NewPlayerActive_QX_Helper::kDayCount;
constexpr int kBallCount = 10;
constexpr int kStatisticMakeUp = 1630;
constexpr int kStatisticRedraw = 1631;

struct Goal {
    NewPlayerTask kind = PayAny;
    int target = 0;
};

// One line a day.
// clang-format off
constexpr std::array<Goal, NewPlayerActive_QX_Helper::kTaskCount> kGoals{{
    {SignIn, 1},           {CatchWithBigCannon, 1}, {UseSkill, 3},     {UseTorpedo, 1},
    {FinishMedalTask, 10}, {TakeDayBag, 1},         {TimeBag, 3},      {PayFirst, 1},
    {FinishMedalTask, 20}, {ChangeNickName, 1},     {LotteryDraw, 1},  {PayAny, 1},
    {FinishMedalTask, 30}, {Relief, 1},             {PlayMatch, 1},    {PayAny, 1},
    {Dig, 1},              {ReachMedalLevel, 1},    {CatchBoss, 1},    {PayAny, 1},
    {CatchFish, 20},       {UseTorpedo, 1},         {TakeDayBag, 1},   {PayAny, 1},
    {FinishMedalTask, 40}, {CatchBoss, 1},          {UseSubmarine, 1}, {PayAny, 1},
}};
// clang-format on

constexpr std::array<NewPlayerPrize, NewPlayerActive_QX_Helper::kPrizeCount> kPrizes{
    {{3, 20000}, {4, 80000}, {5, 200000}, {6, 800000}, {7, 2000000}}};

// Empty for what is no day of the week.
template <typename Tasks>
auto tasksOfDay(Tasks& tasks, int day) {
    // Day 2 gives rows 8 to 11. Any other day, kNoDay included, gives an empty span, so callers
    // can loop or search without checking the day first.
    const bool inWeek = day >= 0 && day < kDayCount;
    return inWeek ? std::span(tasks).subspan(day * kTasksPerDay, kTasksPerDay) : std::span(tasks).first(0);
}

int configuredMark() {
    return HolidayActive_QX_Helper::share()->GetHolidayActiveCfg().activeAgain;
}

}  // namespace

// Kind and day are not saved. They come from kGoals by row in Round(), so moving a goal would join
// a player's saved count to another task.
void NewPlayerInfo::describe(SaveFields& f) {
    f("iCount", iCount, {0, std::ranges::max(kGoals, {}, &Goal::target).target});  // Counted down from its target.
    f("cbStatus", cbStatus, kRewardStatusRange);
    f("iPrizeNum", iPrizeNum, {0, NewPlayerInfo::kNoBall});
}

NewPlayerActive_QX_Helper::Round::Round() {
    for (int row = 0; row < kTaskCount; ++row) {
        // The stored day counts from 1, unlike the day indexes used elsewhere: row 9 is on day
        // index 2 and gets iDay 3.
        tasks[row] = {.iType = kGoals[row].kind, .iCount = kGoals[row].target, .iDay = row / kTasksPerDay + 1};
    }
}

NewPlayerActive_QX_Helper* NewPlayerActive_QX_Helper::share() {
    static auto* instance = new NewPlayerActive_QX_Helper;
    return instance;
}

NewPlayerActive_QX_Helper::NewPlayerActive_QX_Helper() : SavedModel("NewPlayerActive.dat") {
    keepChecked();
    Notification_QX_Center::share()->addObserver(this, "NetTimeFinish", &NewPlayerActive_QX_Helper::SetNewPlayerTime);
    load();
    // The server time may be known already, so the start is also tried directly. It has to follow
    // load(): with m_lNewPlayerTime still 0 it would begin a new week over the saved one.
    SetNewPlayerTime();
}

void NewPlayerActive_QX_Helper::describe(SaveFields& f) {
    f("m_lNewPlayerTime", m_lNewPlayerTime, kStoredTimeRange);
    f("m_iNewPlayerMark", m_iNewPlayerMark);
    f("m_cbDayDex", m_round.shownDay, {0, kDayCount - 1});
    f("m_cbPayMoney", m_round.payMark);
    f("m_cbTaskFinish", m_round.finalPrize, kRewardStatusRange);
    f("g_NewPlayerInfo", m_round.tasks);
    f.wrapped("m_bSkillTask", "Finish", m_round.skillsCounted);
}

// The first start only stamps the time and the mark. Later calls change nothing until seven
// calendar days have passed and the configured mark is above the stored one; then the round is
// replaced.
void NewPlayerActive_QX_Helper::SetNewPlayerTime() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0) return;
    if (m_lNewPlayerTime != 0) {
        const bool weekIsOver = calendarDaysBetween(m_lNewPlayerTime, now) >= kDayCount;
        if (!weekIsOver || !IsActiveAgain(configuredMark())) return;
        m_round = Round();
    }
    m_lNewPlayerTime = now;
    // Storing the mark keeps the same configuration from starting yet another round. This call
    // also saves the new time and round.
    SetNewPlayerMark(configuredMark());
}

int NewPlayerActive_QX_Helper::QX_GetNewPlayerTaskTheDay() const {
    const int64_t now = Date_QX_Helper::GetWebTime();
    // kNoDay is larger than any day of the week, so IsNewPlayerDay is false and tasksOfDay is
    // empty without a special case.
    if (now == 0 || m_lNewPlayerTime == 0 || now < m_lNewPlayerTime) return kNoDay;
    return calendarDaysBetween(m_lNewPlayerTime, now);
}

bool NewPlayerActive_QX_Helper::IsNewPlayerDay() const {
    return QX_GetNewPlayerTaskTheDay() < kDayCount;
}

void NewPlayerActive_QX_Helper::QX_CheckNewPayerTask(NewPlayerTask kind, int amount) {
    const auto today = tasksOfDay(m_round.tasks, QX_GetNewPlayerTaskTheDay());
    // Only today's rows count. Taking the first match is enough because no day in kGoals lists a
    // kind twice.
    const auto task = std::ranges::find(today, kind, &NewPlayerInfo::iType);
    if (task == today.end() || task->iCount == 0 || amount < 1) return;

    // A goal of 10 with 4 reported leaves 6; a report of 8 after that stops at 0.
    task->iCount = std::max(task->iCount - amount, 0);
    // A row that was made up is already claimed though its count may be above 0. Testing for Open
    // keeps later reports from making it claimable again.
    const bool done = task->iCount == 0 && task->cbStatus == RewardStatus::Open;
    if (done) task->cbStatus = RewardStatus::Claimable;
    save();
    if (!done) return;
    if (kind == PayAny || kind == PayFirst) postNotification("NewPlayer_PayAny");
    postNotification("ToTaskFinish");
    QX_CheckTaskFinish();
}

const NewPlayerInfo* NewPlayerActive_QX_Helper::getNewPlayerInfo(int row) const {
    return hasRow(m_round.tasks, row) ? &m_round.tasks[row] : nullptr;
}

int NewPlayerActive_QX_Helper::getTaskTarget(int row) {
    return rowOrZero(kGoals, row).target;
}

void NewPlayerActive_QX_Helper::setNewPlayerInfoStatus(int row, NewPlayerStatusType status) {
    if (hasRow(m_round.tasks, row)) m_round.tasks[row].cbStatus = status;
    save();
}

void NewPlayerActive_QX_Helper::setNewPlayerBall(int row) {
    if (hasRow(m_round.tasks, row)) m_round.tasks[row].iPrizeNum = drawBelow(kBallCount);
    save();
}

int NewPlayerActive_QX_Helper::GetDexTasking() const {
    for (const NewPlayerInfo& task : tasksOfDay(m_round.tasks, QX_GetNewPlayerTaskTheDay())) {
        // The span points into m_round.tasks, so the difference is the row in the whole week: the
        // third task of day 2 gives 10.
        if (task.cbStatus != RewardStatus::Claimed) return static_cast<int>(&task - m_round.tasks.data());
    }
    return -1;
}

bool NewPlayerActive_QX_Helper::QX_IsGetActiveTaskPrize() const {
    const auto today = tasksOfDay(m_round.tasks, QX_GetNewPlayerTaskTheDay());
    if (std::ranges::count(today, RewardStatus::Claimable, &NewPlayerInfo::cbStatus) > 0) return true;
    // The count is tested again because a redraw can take balls away after the prize became
    // claimable.
    return m_round.finalPrize == RewardStatus::Claimable && GetMaxNumCount() >= kPrizes.front().iSameDays;
}

void NewPlayerActive_QX_Helper::FreshenFinish(int day) {
    for (NewPlayerInfo& task : tasksOfDay(m_round.tasks, day)) task.iPrizeNum = drawBelow(kBallCount);
    save();
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticRedraw);
}

bool NewPlayerActive_QX_Helper::IsRetroActive(int task) const {
    const int today = QX_GetNewPlayerTaskTheDay();
    const auto shown = tasksOfDay(m_round.tasks, m_round.shownDay);
    // kNoDay would pass as later than any shown day, so it is ruled out first. Once the week is
    // over, all seven days count as past.
    return today != kNoDay && m_round.shownDay < today && hasRow(shown, task) &&
           shown[task].cbStatus == RewardStatus::Open;
}

// Claimed rows keep their ball. The others, claimable ones included, become claimed and get a new
// ball, while their remaining count stays as it was.
void NewPlayerActive_QX_Helper::RetroActiveFinish(int day) {
    for (NewPlayerInfo& task : tasksOfDay(m_round.tasks, day)) {
        if (task.cbStatus == RewardStatus::Claimed) continue;
        task.cbStatus = RewardStatus::Claimed;
        task.iPrizeNum = drawBelow(kBallCount);
    }
    save();
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticMakeUp);
    // The new balls may have brought a number to its third day.
    QX_CheckTaskFinish();
}

int NewPlayerActive_QX_Helper::daysWithBall(int number) const {
    int days = 0;
    for (int day = 0; day < kDayCount; ++day) {
        // The comparison adds 1 for a day however often the number came up on it: twice on one day
        // and once on another makes 2. Rows with kNoBall match no number from 0 to 9.
        days += std::ranges::count(tasksOfDay(m_round.tasks, day), number, &NewPlayerInfo::iPrizeNum) > 0;
    }
    return days;
}

int NewPlayerActive_QX_Helper::GetMaxSameNum() const {
    int best = 0;
    for (int number = 1; number < kBallCount; ++number) {
        // Equal counts let the higher number win: 3 and 7 on two days each give 7. The floor of 1
        // stops a number that was never drawn from replacing 0, so without any balls the result is
        // 0 and its count is 0.
        if (daysWithBall(number) >= std::max(daysWithBall(best), 1)) best = number;
    }
    return best;
}

int NewPlayerActive_QX_Helper::GetMaxNumCount() const {
    return daysWithBall(GetMaxSameNum());
}

const NewPlayerPrize* NewPlayerActive_QX_Helper::getNewPlayerPrize(int index) {
    return hasRow(kPrizes, index) ? &kPrizes[index] : nullptr;
}

void NewPlayerActive_QX_Helper::QX_CheckTaskFinish() {
    // Only an open prize moves on, so one that was claimed is not offered again.
    if (QX_GetNewPlayerTaskTheDay() != kDayCount - 1 || m_round.finalPrize != RewardStatus::Open) return;
    if (GetMaxNumCount() >= kPrizes.front().iSameDays) SetTaskFinish(RewardStatus::Claimable);
}

void NewPlayerActive_QX_Helper::SetTaskFinish(RewardStatus status) {
    m_round.finalPrize = status;
    save();
}

void NewPlayerActive_QX_Helper::SetDayDex(int day) {
    // Keeps shownDay within the range that describe() gives for the saved value.
    if (day < 0 || day >= kDayCount) return;
    m_round.shownDay = static_cast<uint8_t>(day);
    save();
}

void NewPlayerActive_QX_Helper::QX_SetPayMoney(uint8_t mark) {
    m_round.payMark = mark;
    save();
}

bool NewPlayerActive_QX_Helper::GetSkillTaskFinish(int skill) const {
    return rowOrZero(m_round.skillsCounted, skill);
}

void NewPlayerActive_QX_Helper::SetSkillTaskFinish(int skill, bool finished) {
    if (hasRow(m_round.skillsCounted, skill)) m_round.skillsCounted[skill] = finished;
    save();
}

void NewPlayerActive_QX_Helper::SetNewPlayerMark(int mark) {
    m_iNewPlayerMark = mark;
    save();
}
