/*
 * Keeps the counts, task statuses and prize statuses of the welfare period. Reached targets make
 * tasks claimable, confirmTask turns them to claimed, and the confirmation that completes a level
 * in all three lines makes that level's prize claimable for takePrize. Statuses move only forward
 * on this path, until beginPeriod clears them all.
 */
#include "activity/welfare/Activity_QX_WelFareHelper.h"

#include <span>

#include "activity/hub/HolidayActive_QX_Helper.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "model/save/Saturating.h"
#include "model/signin/DailyLand_QX_Helper.h"

namespace {

constexpr int kRows = Activity_QX_WelFareHelper::kTopLevel + 1;

// Totals over the whole period, not matches per level: level 3 is finished with the sixth match,
// three after level 2.
constexpr std::array<int, kRows> kMatchTargets{0, 1, 3, 6, 10, 15, 21, 28};
constexpr std::array<int, kRows> kSignInTargets{0, 1, 2, 3, 4, 5, 6, 7};

constexpr std::array<SeaPrizeInfo, kRows> g_PrizeWelFareInfo{{
    {},
    {kPrizeCoins3, 2000},
    {kPrizeCoins3, 5000},
    {kPrizeDrill0, 1},
    {kPrizeDrill1, 1},
    {kPrizeDrill2, 1},
    {kPrizeBoxBomb2, 1},
    {kPrizeBoxBomb3, 1},
}};

bool signedInOn(int day) {
    for (int cell = 0; cell < DailyLand_QX_Helper::kCellCount; ++cell) {
        const DailySignInfo task = DailyLand_QX_Helper::share()->GetDailySignTask(cell);
        if (task.iDate == day && task.cbStatus == SignDayStatus::Signed) return true;
    }
    return false;
}

}  // namespace

Activity_QX_WelFareHelper* Activity_QX_WelFareHelper::share() {
    static auto* instance = new Activity_QX_WelFareHelper;
    return instance;
}

Activity_QX_WelFareHelper::Activity_QX_WelFareHelper() : PeriodModel(kActivityWelFare, "WelFare") {
    load();
}

void Activity_QX_WelFareHelper::describe(SaveFields& f) {
    f("m_iMatchCount", m_iMatchCount, kNotNegative);
    f("m_iDailyCount", m_iDailyCount, kNotNegative);
    const auto levels = [&f](std::string_view prefix, Statuses& statuses) {
        // Row 0 is cut off, so only the seven real levels are saved.
        auto rows = std::span(statuses).subspan(1);
        f.numbered(prefix, rows, kTierStatusRange, 1);
    };
    levels("cbStatus_Medal", m_tasks[kWelFareMedal]);
    levels("cbStatus_Match", m_tasks[kWelFareMatch]);
    levels("cbStatus_Daily", m_tasks[kWelFareDaily]);
    levels("cbStatus", m_prizes);
}

void Activity_QX_WelFareHelper::beginPeriod() {
    m_iMatchCount = 0;
    m_iDailyCount = 0;
    m_tasks = {};
    m_prizes = {};
    if (isOpen()) recountSignIns();
}

// Sign-ins made since the period began still count: earlier ones as confirmed, today's as finished. The sign-in
// calendar knows only days of the month, so these are what is compared.
void Activity_QX_WelFareHelper::recountSignIns() {
    const int first = LocalTime::of(HolidayActive_QX_Helper::share()->currentRange(kActivityWelFare).begin()).day;
    const int today = LocalTime::of(serverStamp()).day;
    if (first >= today) return;
    // The limit on the count also keeps the increment below inside the row array, whose last index
    // is kTopLevel.
    for (int day = first; day <= today && m_iDailyCount < kTopLevel; ++day) {
        // Each signed day fills the next row, whatever its date. If the period began on the 10th,
        // today is the 12th and the player signed in on both, row 1 becomes claimed, row 2
        // claimable and the count 2.
        if (signedInOn(day)) m_tasks[kWelFareDaily][++m_iDailyCount] = day < today ? kTierClaimed : kTierClaimable;
    }
}

void Activity_QX_WelFareHelper::finishTasks(WelFareLine line, int count, const Statuses& targets) {
    // Targets rise from row to row, so the first one not reached ends the loop. Four matches cover
    // the targets 1 and 3 and stop at 6. Rows already claimable or claimed stay as they are.
    for (int row = 1; row <= kTopLevel && targets[row] <= count; ++row) {
        advanceRow(m_tasks[line], row, kTierPending, kTierClaimable);
    }
    save();
    postNotification("UpdateWelFareInfo");
}

void Activity_QX_WelFareHelper::reachMedalLevel(int level) {
    for (int row = 1; row <= std::min(level, kTopLevel); ++row) {
        // The page calls this each time it opens, so only pending rows may change; otherwise
        // confirmed tasks would become claimable again.
        if (GetMedalStatus(row) == kTierPending) SetMedalStatus(row, kTierClaimable);
    }
}

void Activity_QX_WelFareHelper::AddMatchCount() {
    if (!enterOpenPeriod()) return;
    addSaturating(m_iMatchCount, 1);
    finishTasks(kWelFareMatch, m_iMatchCount, kMatchTargets);
}

void Activity_QX_WelFareHelper::AddDailyCount() {
    if (!isOpen()) return;
    // When this very sign-in opens the period, the recount may have found it already.
    const bool recounted = QX_CheckActiveInit() && anyClaimable(m_tasks[kWelFareDaily]);
    if (!recounted) addSaturating(m_iDailyCount, 1);
    finishTasks(kWelFareDaily, m_iDailyCount, kSignInTargets);
}

int Activity_QX_WelFareHelper::GetMatchTotalCount(int row) const {
    return rowOrFirst(kMatchTargets, row);
}

int Activity_QX_WelFareHelper::lineLevel(WelFareLine line) const {
    int row = kTopLevel;
    while (row > 0 && m_tasks[line][row] != kTierClaimed) --row;
    return row;
}

int Activity_QX_WelFareHelper::GetWelFareLevel() const {
    int row = kTopLevel;
    // The row is captured by reference, so each step down tests the lowered row in all three
    // lines.
    const auto confirmed = [&row](const Statuses& line) { return line[row] == kTierClaimed; };
    while (row > 0 && !std::ranges::all_of(m_tasks, confirmed)) --row;
    return row;
}

bool Activity_QX_WelFareHelper::confirmTask(WelFareLine line) {
    QX_CheckActiveInit();
    const int before = GetWelFareLevel();
    if (!advanceRow(m_tasks[line], lineLevel(line) + 1, kTierClaimable, kTierClaimed)) return false;
    // A prize opens only when the common level rises. With medal and match at 3 and sign-ins at 2,
    // confirming the third sign-in lifts it from 2 to 3 and opens prize 3. Without the comparison,
    // confirming a task in a line that is ahead would reopen a prize already taken.
    if (const int level = GetWelFareLevel(); level > before) m_prizes[level] = kTierClaimable;
    save();
    return true;
}

PrizeWelFareInfo Activity_QX_WelFareHelper::GetPrizeWelFareInfo(int row) const {
    const SeaPrizeInfo prize = rowOrFirst(g_PrizeWelFareInfo, row);
    return {prize.type, prize.count, rowOrFirst(m_prizes, row)};
}

int Activity_QX_WelFareHelper::shownPrizeLevel() const {
    int row = 1;
    while (row < kTopLevel && m_prizes[row] == kTierClaimed) ++row;
    return row;
}

int Activity_QX_WelFareHelper::takePrize() {
    // The lowest claimable level goes first. Prizes open only from level 1 up, which leaves 0 free
    // to mean that there was none.
    const int level = firstRowWith(m_prizes, kTierClaimable);
    return advanceStatus(m_prizes, level, kTierClaimable, kTierClaimed) ? level : 0;
}

bool Activity_QX_WelFareHelper::QX_IsGetActiveTaskPrize() {
    return anyClaimable(m_prizes) || std::ranges::any_of(m_tasks, anyClaimable<Statuses>);
}
