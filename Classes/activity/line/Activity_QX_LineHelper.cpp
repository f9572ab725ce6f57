/*
 * Keeps the card's statuses and symbols, saves them, and works out what they can win. Init and
 * beginPeriod go through followDays, which sets cells by their day; SetTheCard lights them,
 * bestClaim picks the prize, and GetLinePirze retires the cells that paid, which must be lit again
 * to count. bestClaim finds runs through Activity_QX_Logic, which reads the lit cells back from
 * share(), so it must not be called from the constructor, while share() is still creating the
 * instance.
 */
#include "activity/line/Activity_QX_LineHelper.h"

#include "activity/common/Chance.h"

namespace {

// Of symbols 1 to 9.
constexpr std::array<int, 9> kSymbolWeights{25, 12, 7, 20, 10, 5, 10, 5, 6};

// By symbol.
constexpr std::array<SeaPrizeInfo, 10> kSymbolPrizes{{
    {},
    {kPrizeCoins3, 200},
    {kPrizeCoins3, 500},
    {kPrizeCoins3, 1000},
    {kPrizeSkill0, 3},
    {kPrizeSkill1, 3},
    {kPrizeSkill2, 3},
    {kPrizeLotteryTicket, 20},
    {kPrizeTreasureTicket, 10},
    {kPrizeCoins3, 2000},
}};

// By LinePrizeKind.
constexpr std::array<int, 8> kPrizeCoins{0, 10000000, 5000000, 2000000, 1000000, 50000, 20000, 10000};

struct CardClass {
    LinePrizeKind kind;
    int lowest;
    int highest;
};

// All fifteen symbols must lie in one range. A wild does not stand in for others here: a card of
// 7s with a single 9 fits no class.
constexpr std::array<CardClass, 4> kCardClasses{{
    {kCardOfWilds, kWildSymbol, kWildSymbol},
    {kCardOfHighSymbols, 7, 8},
    {kCardOfMiddleSymbols, 4, 6},
    {kCardOfLowSymbols, 1, 3},
}};

// A run's length and its prize kind add up to this.
constexpr int kRunKindSum = kRunOfFive + 5;

}  // namespace

Activity_QX_LineHelper* Activity_QX_LineHelper::share() {
    static auto* instance = new Activity_QX_LineHelper;
    return instance;
}

Activity_QX_LineHelper::Activity_QX_LineHelper() : PeriodModel(kActivityLine, "Line") {
    if (load() != LoadResult::Loaded) Init();
}

void Activity_QX_LineHelper::describe(SaveFields& f) {
    f.numbered("m_Activity_QX_LineStatus", m_statuses, {kCellMissed, kCellCollected});
    f.numbered("m_Activity_QX_LineReasult", m_symbols, {kBlankSymbol, kWildSymbol});
}

void Activity_QX_LineHelper::beginPeriod() {
    m_statuses = {};
    m_symbols = {};
    if (isOpen()) followDays();
}

// Days count from 0. On day 3, cells 6 and 7 open, unlit cells 0 to 5 are missed and 8 to 14 are
// locked. Lit and collected cells of days up to today keep their status.
void Activity_QX_LineHelper::followDays() {
    const int today = GetActivityTheDay();
    for (int cell = 0; cell < kCells; ++cell) {
        const int day = cell / kCellsPerDay;
        int& status = m_statuses[cell];
        if (day > today) {
            status = kCellLocked;
        } else if (status != kCellLit && status != kCellCollected) {
            status = day == today ? kCellOpen : kCellMissed;
        }
    }
}

void Activity_QX_LineHelper::Init() {
    if (!enterOpenPeriod()) return;
    followDays();
    save();
}

// Cells run row by row: cell 7 goes to row 1, column 2.
void Activity_QX_LineHelper::GetCellItem(SymbolGrid& grid) const {
    for (int cell = 0; cell < kCells; ++cell) grid[cell / Grid::kColumns][cell % Grid::kColumns] = m_symbols[cell];
}

void Activity_QX_LineHelper::SetTheCard(int cell, bool draw) {
    QX_CheckActiveInit();
    if (!hasRow(m_statuses, cell)) return;
    if (draw) m_symbols[cell] = RandActivity_QX_LineReasult();
    m_statuses[cell] = kCellLit;
    save();
}

// The weights add up to 100, so symbol 1 has 25 chances in 100 and the wild 6. Adding 1 steps over
// the blank.
int Activity_QX_LineHelper::RandActivity_QX_LineReasult() { return drawIndex(kSymbolWeights) + 1; }

SeaPrizeInfo Activity_QX_LineHelper::symbolPrize(int symbol) { return rowOrFirst(kSymbolPrizes, symbol); }

// A single unlit or collected cell rules out the whole-card prizes.
int Activity_QX_LineHelper::GetPrizeType() const {
    if (std::ranges::count(m_statuses, kCellLit) < kCells) return kRunOfFive;
    const auto [lowest, highest] = std::ranges::minmax(m_symbols);
    for (const CardClass& cardClass : kCardClasses) {
        if (lowest >= cardClass.lowest && highest <= cardClass.highest) return cardClass.kind;
    }
    return kRunOfFive;
}

LineClaim Activity_QX_LineHelper::bestClaim() const {
    if (const int kind = GetPrizeType(); kind != kRunOfFive) return {kind};
    SymbolGrid grid{};
    GetCellItem(grid);
    std::vector<LinePrize> runs;
    Activity_QX_Logic::GetLine(grid, Activity_QX_Logic::kLineCount, runs);
    if (runs.empty()) return {};
    // Length alone decides, and the earliest line wins among equals. The kind is 10 less the
    // length, so a run of four gives 6.
    const LinePrize& longest = *std::ranges::max_element(runs, {}, &LinePrize::count);
    return {kRunKindSum - longest.count, longest};
}

int64_t Activity_QX_LineHelper::GetPrizeScore(int kind) { return rowOrFirst(kPrizeCoins, kind); }

int64_t Activity_QX_LineHelper::GetLinePirze(int kind, std::span<const Grid> cells) {
    QX_CheckActiveInit();
    if (GetPrizeScore(kind) == 0) return 0;
    // Changes go to a copy, so a cell that fails midway leaves the card as it was. A cell listed
    // twice fails as well, since its first turn already made it collected.
    auto statuses = m_statuses;
    if (kind < kRunOfFive) {
        if (GetPrizeType() != kind) return 0;
        statuses.fill(kCellCollected);
    } else {
        if (std::ssize(cells) < kRunKindSum - kind) return 0;
        for (const Grid& cell : cells.first(kRunKindSum - kind)) {
            if (!cell.onCard() || !advanceRow(statuses, cell.cell(), kCellLit, kCellCollected)) return 0;
        }
    }
    m_statuses = statuses;
    save();
    return GetPrizeScore(kind);
}

// A free cell counts only while the activity is open, but a prize left on the card counts after
// that too.
bool Activity_QX_LineHelper::QX_IsGetActiveTaskPrize() {
    Init();
    return (isOpen() && firstRowWith(m_statuses, kCellOpen) >= 0) || bestClaim().kind != kNoLinePrize;
}

// Locked and collected cells count as undone too. With all fifteen lit the result is -1, not 0.
int Activity_QX_LineHelper::GetActiveTaskUnDoneNum() {
    const int unlit = kCells - static_cast<int>(std::ranges::count(m_statuses, kCellLit));
    return unlit > 0 ? unlit : -1;
}
