// The line card: fifteen cells, of which two open each day. Lighting a cell draws its symbol; a run of equal symbols
// along a line, or a whole card of one class, pays coins and retires its cells.
#pragma once

#include <array>
#include <span>

#include "activity/common/PeriodModel.h"
#include "activity/line/Activity_QX_Logic.h"
#include "lobby/prize/PrizeType.h"

enum LineCellStatus : int {
    kCellMissed = 0,
    kCellOpen = 1,  // Today's: can be lit for free.
    kCellLit = 2,
    kCellLocked = 3,
    kCellCollected = 4,
};

enum LinePrizeKind : int {
    kCardOfWilds = 1,
    kCardOfHighSymbols = 2,
    kCardOfMiddleSymbols = 3,
    kCardOfLowSymbols = 4,
    kRunOfFive = 5,
    kRunOfFour = 6,
    kRunOfThree = 7,
    kNoLinePrize = 8,
};

// The best prize on the card, and for a run its cells.
struct LineClaim {
    int kind = kNoLinePrize;
    LinePrize run;
};

class Activity_QX_LineHelper : public PeriodModel {
public:
    static constexpr int kCells = Grid::kRows * Grid::kColumns;
    static constexpr int kCellsPerDay = 2;

    static Activity_QX_LineHelper* share();
    Activity_QX_LineHelper();

    // Opens today's cells and closes those of other days.
    void Init();

    int GetActivity_QX_LineStatus(int cell) const { return rowOr(m_statuses, cell, kCellMissed); }
    // The cell's symbol; blank until it is drawn.
    int GetActivity_QX_LineReasult(int cell) const { return rowOr(m_symbols, cell, kBlankSymbol); }
    void GetCellItem(SymbolGrid& grid) const;

    // Lights a cell, with a new symbol when `draw` is set.
    void SetTheCard(int cell, bool draw);
    static int RandActivity_QX_LineReasult();
    // What lighting a cell for free gives at once; an empty line for what is no symbol.
    static SeaPrizeInfo symbolPrize(int symbol);

    // The kind of whole-card prize, or kRunOfFive when only runs can pay.
    int GetPrizeType() const;
    LineClaim bestClaim() const;
    static int64_t GetPrizeScore(int kind);
    // Retires the cells of a prize (a run's are the first of `cells`) and gives its coins; 0 when they are not all lit.
    int64_t GetLinePirze(int kind, std::span<const Grid> cells);

    bool QX_IsGetActiveTaskPrize() override;
    int GetActiveTaskUnDoneNum() override;

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;
    void followDays();

    std::array<int, kCells> m_statuses{};
    std::array<int, kCells> m_symbols{};
};
