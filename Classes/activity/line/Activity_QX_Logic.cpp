/*
 * Finds runs of equal symbols from either end of a line and rates them. For the card, GetLine asks
 * CheckOneLine about each line, which runs findLitRun from both ends and lets GetOdds choose.
 * Symbols come from the grid passed in, but whether a cell is lit comes from the shared
 * Activity_QX_LineHelper, so the grid has to be that card's. The other CheckOneLine and
 * CheckMaryLine use findEndRun, which ignores the lit state and takes the left run whenever there
 * is one.
 */
#include "activity/line/Activity_QX_Logic.h"

#include <algorithm>
#include <span>

#include "activity/common/Tiers.h"
#include "activity/line/Activity_QX_LineHelper.h"

namespace {

constexpr int kShortestRun = 3;
constexpr int kLastColumn = Grid::kColumns - 1;

// The row of each line in columns 0 to 4.
constexpr std::array<std::array<int, Grid::kColumns>, Activity_QX_Logic::kLineCount> kLineRows{{
    {1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0},
    {2, 2, 2, 2, 2},
    {0, 1, 2, 1, 0},
    {2, 1, 0, 1, 2},
    {0, 0, 1, 0, 0},
    {2, 2, 1, 2, 2},
    {1, 2, 2, 2, 1},
    {1, 0, 0, 0, 1},
}};

// By symbol, for runs of 3, 4 and 5. A run of nothing but wilds has no odds.
constexpr std::array<std::array<uint16_t, 3>, 9> kLineOdds{{
    {2, 5, 20},
    {3, 10, 40},
    {5, 15, 60},
    {7, 20, 100},
    {10, 30, 160},
    {15, 40, 200},
    {20, 80, 400},
    {50, 200, 1000},
    {0, 0, 2000},
}};

Grid cellOf(int line, int column) { return {kLineRows[line][column], column}; }

bool isLit(Grid cell) { return Activity_QX_LineHelper::share()->GetActivity_QX_LineStatus(cell.cell()) == kCellLit; }

LineSymbols symbolsOf(int line, const SymbolGrid& grid) {
    LineSymbols symbols{};
    for (int column = 0; column < Grid::kColumns; ++column) symbols[column] = grid[kLineRows[line][column]][column];
    return symbols;
}

// Whether `symbol` continues a run of `item`; a run of wilds takes the symbol that joins it.
bool join(uint8_t& item, uint8_t symbol) {
    // Only a wild `item` changes, and then the symbol always fits, so a symbol that ends a run
    // leaves `item` intact. 9, 9, 5 becomes a run of 5s, which a later 9 still joins.
    if (item == kWildSymbol) item = symbol;
    return symbol == item || symbol == kWildSymbol;
}

bool findLitRun(uint8_t line, const SymbolGrid& grid, bool fromRight, LinePrize& prize) {
    if (!hasRow(kLineRows, line)) return false;
    LineSymbols items = symbolsOf(line, grid);
    if (fromRight) std::ranges::reverse(items);
    const auto litAt = [&](int step) { return isLit(cellOf(line, fromRight ? kLastColumn - step : step)); };

    prize = {.line = line, .count = 1, .item = items[0]};
    // The count starts at 1 unchecked, so litAt(0) has to hold before the run can grow. Blanks are
    // refused before join, which would let a run of wilds turn into one of blanks.
    while (prize.count < Grid::kColumns && litAt(0) && litAt(prize.count) && items[prize.count] != kBlankSymbol &&
           join(prize.item, items[prize.count])) {
        ++prize.count;
    }
    prize.maryCount = Activity_QX_Logic::CheckMaryCount(items, prize.count);
    // A run of 3 from the right starts at column 5 - 3 = 2, so its cells are still listed from
    // left to right.
    const int firstColumn = fromRight ? Grid::kColumns - prize.count : 0;
    for (int step = 0; step < prize.count; ++step) prize.cells[step] = cellOf(line, firstColumn + step);
    return prize.count >= kShortestRun;
}

// A run of three or more at the left end of the symbols, or else at their right end.
bool findEndRun(std::span<const uint8_t> symbols, uint8_t& count, std::span<uint8_t> positions, uint8_t& item) {
    // 2, 5, 9, 5, 5 gives one symbol from the left but four from the right, at positions 1 to 4.
    // When both ends fail, `count` and `item` keep what the right end gave.
    const int length = static_cast<int>(symbols.size());
    for (const bool fromRight : {false, true}) {
        item = kWildSymbol;
        count = 0;
        while (count < length && join(item, symbols[fromRight ? length - 1 - count : count])) ++count;
        if (count < kShortestRun) continue;
        for (int step = 0; step < count; ++step) positions[step] = step + (fromRight ? length - count : 0);
        return true;
    }
    return false;
}

}  // namespace

void Activity_QX_Logic::GetLine(const SymbolGrid& grid, uint8_t lineCount, std::vector<LinePrize>& out) {
    for (uint8_t line = 0; line < lineCount; ++line) {
        if (LinePrize prize; CheckOneLine(line, grid, prize)) out.push_back(prize);
    }
}

bool Activity_QX_Logic::CheckOneLine(uint8_t line, const SymbolGrid& grid, LinePrize& prize) {
    LinePrize left;
    LinePrize right;
    const bool leftHit = CheckLeftLine(line, grid, left);
    const bool rightHit = CheckRightLine(line, grid, right);
    if (!leftHit && !rightHit) return false;
    // With 2, 2, 9, 5, 5 all lit, the wild joins both runs of 3. Their odds are 5 and 15, so the
    // right one is returned.
    prize = !rightHit || (leftHit && GetOdds(left) > GetOdds(right)) ? left : right;
    return true;
}

bool Activity_QX_Logic::CheckLeftLine(uint8_t line, const SymbolGrid& grid, LinePrize& prize) {
    return findLitRun(line, grid, false, prize);
}

bool Activity_QX_Logic::CheckRightLine(uint8_t line, const SymbolGrid& grid, LinePrize& prize) {
    return findLitRun(line, grid, true, prize);
}

uint8_t Activity_QX_Logic::CheckMaryCount(const LineSymbols& items, uint8_t count) {
    if (count < kShortestRun) return 0;
    const auto isPlain = [](uint8_t symbol) { return symbol != kWildSymbol; };
    // Both ends are counted, so it does not matter whether `items` came reversed. 3, 4 or 5 wilds
    // earn 1, 2 or 3 rounds.
    const auto leading = std::find_if(items.begin(), items.end(), isPlain) - items.begin();
    const auto trailing = std::find_if(items.rbegin(), items.rend(), isPlain) - items.rbegin();
    const auto wilds = std::max(leading, trailing);
    return wilds >= kShortestRun ? wilds - (kShortestRun - 1) : 0;
}

uint16_t Activity_QX_Logic::GetOdds(const LinePrize& prize) {
    // A run of wilds has item 9, which has no row, so it rates 0. Four 7s rate 200.
    if (!hasRow(kLineOdds, prize.item)) return 0;
    return rowOr(kLineOdds[prize.item], prize.count - kShortestRun, 0);
}

bool Activity_QX_Logic::CheckOneLine(uint8_t line, uint8_t& count, LineSymbols& positions, uint8_t& item, uint8_t& maryCount, const SymbolGrid& grid) {
    if (!hasRow(kLineRows, line)) return false;
    const LineSymbols items = symbolsOf(line, grid);
    if (!findEndRun(items, count, positions, item)) return false;
    maryCount = CheckMaryCount(items, count);
    return true;
}

// With four reels, a run of three from the right takes positions 1 to 3.
bool Activity_QX_Logic::CheckMaryLine(const Reels& reels, uint8_t& count, Reels& positions, uint8_t& item) {
    return findEndRun(reels, count, positions, item);
}
