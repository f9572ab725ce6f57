// The rules of a 3 by 5 grid of symbols read along nine lines, as on a five-reel slot: runs and their odds, which the
// line card uses, and whole-screen odds, bonus rounds and bet sizes. It has no state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "activity/line/Grid.h"

// Symbols: 0 is blank, 1 to 8 are ordinary, 9 is wild and joins any other.
constexpr uint8_t kBlankSymbol = 0;
constexpr uint8_t kWildSymbol = 9;

using LineSymbols = std::array<uint8_t, Grid::kColumns>;
using SymbolGrid = std::array<LineSymbols, Grid::kRows>;

// A run of one symbol on one line.
struct LinePrize {
    uint8_t line = 0;
    uint8_t count = 0;
    uint8_t item = 0;  // Wild only when the run holds nothing else.
    uint8_t maryCount = 0;
    std::array<Grid, Grid::kColumns> cells{};  // The first `count`, from left to right.
};

class Activity_QX_Logic {
public:
    static constexpr uint8_t kLineCount = 9;
    using Reels = std::array<uint8_t, 4>;

    // Runs of the line card: only its lit cells take part.

    // Appends the run of each of the first `lineCount` lines that has one.
    static void GetLine(const SymbolGrid& grid, uint8_t lineCount, std::vector<LinePrize>& out);
    // The better of the two runs of a line; the right one when their odds are equal.
    static bool CheckOneLine(uint8_t line, const SymbolGrid& grid, LinePrize& prize);
    // The run from one end of a line; true when it is at least three cells long.
    static bool CheckLeftLine(uint8_t line, const SymbolGrid& grid, LinePrize& prize);
    static bool CheckRightLine(uint8_t line, const SymbolGrid& grid, LinePrize& prize);
    // Bonus rounds earned by three or more wilds at one end of a line.
    static uint8_t CheckMaryCount(const LineSymbols& items, uint8_t count);
    static uint16_t GetOdds(const LinePrize& prize);

    // The rest of a slot game.

    // A run of three or more that touches either end of the line, whichever cells are lit.
    static bool CheckOneLine(uint8_t line, uint8_t& count, LineSymbols& positions, uint8_t& item, uint8_t& maryCount,
                             const SymbolGrid& grid);
    static bool CheckMaryLine(const Reels& reels, uint8_t& count, Reels& positions, uint8_t& item);
    static uint8_t GetItemType(uint8_t code);
    // Odds of a screen full of one symbol, or else of one class of symbols.
    static uint16_t GetAllOdds(const SymbolGrid& grid, uint8_t& item);
    static uint16_t GetAllAnyOdds(const SymbolGrid& grid, uint8_t& item);
    static uint8_t GetDiceType(const std::array<uint8_t, 2>& dice);
    static uint8_t GetCompareOdd(uint8_t type);
    // The ring bonus: `slot` is where the ring stopped, `same` how many reels are equal.
    static int GetMaryOdd(uint8_t same, uint8_t slot, const Reels& reels);
    // Writes the lowest and the highest bet.
    static bool GetBetScope(std::array<int, 2>& scope, int64_t score);
    static int GetBetByIndex(int64_t score, uint8_t lines, uint8_t index);
    static bool GetBet(int64_t score, int& bet, uint8_t lines, uint8_t& index);
    static bool GetAutoBet(int64_t score, int& bet, uint8_t& lines);
};
