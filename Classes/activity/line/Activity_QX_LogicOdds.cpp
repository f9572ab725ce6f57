// Whole-screen odds, the two bonus rounds and bet sizes.
#include "activity/line/Activity_QX_Logic.h"

#include <algorithm>

#include "activity/common/Tiers.h"

namespace {

constexpr uint8_t kMixedScreen = 255;
// Indexed by the symbol that fills the screen, so a screen of symbol 3 pays 250.
constexpr std::array<int, 9> kScreenOdds{50, 100, 150, 250, 400, 500, 1000, 2000, 5000};

// By class of symbols, 1 and 2: the odds of a screen full of it, and the item that stands for it.
constexpr std::array<int, 3> kClassOdds{0, 15, 50};
constexpr std::array<uint8_t, 3> kClassItems{0, 10, 11};

enum DiceType : uint8_t { kDiceHigh, kDiceHighDouble, kDiceLow, kDiceLowDouble, kDiceSeven };
// Indexed by DiceType, so the two lists must keep the same order.
constexpr std::array<int, 5> kDiceOdds{2, 4, 2, 4, 6};

// Symbol 8 marks the ring's exits, which pay nothing.
constexpr std::array<int, 24> kRing{8, 5, 3, 0, 2, 4, 8, 6, 0, 1, 3, 5, 8, 2, 0, 7, 1, 3, 8, 6, 2, 0, 1, 4};
constexpr std::array<int, 8> kRingOdds{2, 5, 10, 20, 50, 70, 100, 200};
constexpr std::array<int, 5> kEqualReelOdds{0, 0, 0, 20, 500};

constexpr int64_t kHighestLineBet = 100000;
constexpr int64_t kHighestBet = 900000;
constexpr std::array<int, 10> kBetPercents{1, 10, 20, 30, 40, 50, 60, 70, 80, 90};
constexpr int kAutoBetPercent = 36;
// Below this score a percentage would be no bet at all.
constexpr int64_t kSmallScore = 10;

// Scores large enough to overflow are far beyond every bet limit.
int64_t percentOf(int64_t score, int percent) { return std::min<int64_t>(score, INT32_MAX) * percent / 100; }

int lineBet(int64_t amount) { return static_cast<int>(std::clamp<int64_t>(amount, 1, kHighestLineBet)); }

bool validLines(uint8_t lines) { return lines >= 1 && lines <= Activity_QX_Logic::kLineCount; }

}  // namespace

// Three neighbouring codes below the wild symbol share a class: 0 to 2 give 1, 3 to 5 give 2. The
// wild symbol itself gives 0, which GetAllAnyOdds reads as "no class yet".
uint8_t Activity_QX_Logic::GetItemType(uint8_t code) { return code < kWildSymbol ? code / 3 + 1 : 0; }

// Wild symbols match whatever the first other symbol is; a screen of nothing but wilds leaves item
// at kWildSymbol and looks up that row. At the first mismatch the answer comes from the class odds
// instead, and item stays kMixedScreen unless a class pays.
uint16_t Activity_QX_Logic::GetAllOdds(const SymbolGrid& grid, uint8_t& item) {
    item = kWildSymbol;
    for (const LineSymbols& row : grid) {
        for (const uint8_t symbol : row) {
            if (item == kWildSymbol) item = symbol;
            if (symbol == item || symbol == kWildSymbol) continue;
            item = kMixedScreen;
            return GetAllAnyOdds(grid, item);
        }
    }
    return rowOr(kScreenOdds, item, 0);
}

// Symbols 0, 1 and 2 mixed with wilds are all class 1, so item becomes 10 and the odds are 15.
// Where nothing is paid, item keeps the caller's value.
uint16_t Activity_QX_Logic::GetAllAnyOdds(const SymbolGrid& grid, uint8_t& item) {
    uint8_t screenClass = 0;
    for (const LineSymbols& row : grid) {
        for (const uint8_t symbol : row) {
            if (screenClass == 0) screenClass = GetItemType(symbol);
            if (symbol != kWildSymbol && GetItemType(symbol) != screenClass) return 0;
        }
    }
    const int odds = rowOr(kClassOdds, screenClass, 0);
    if (odds > 0) item = kClassItems[screenClass];
    return odds;
}

// Seven is tested first and cannot be a double, being odd. Two threes make 6, a low double; two
// fours make 8, a high double.
uint8_t Activity_QX_Logic::GetDiceType(const std::array<uint8_t, 2>& dice) {
    const int sum = dice[0] + dice[1];
    if (sum == 7) return kDiceSeven;
    if (dice[0] == dice[1]) return sum < 7 ? kDiceLowDouble : kDiceHighDouble;
    return sum < 7 ? kDiceLow : kDiceHigh;
}

uint8_t Activity_QX_Logic::GetCompareOdd(uint8_t type) { return rowOr(kDiceOdds, type, 0); }

// Each reel that shows the ring's symbol pays its odds, and the equal-reel odds are added even on
// an exit. Slot 2 holds symbol 3 at 20: three matching reels with same at 3 give 3 * 20 + 20 = 80.
int Activity_QX_Logic::GetMaryOdd(uint8_t same, uint8_t slot, const Reels& reels) {
    const int symbol = rowOrFirst(kRing, slot);
    const int matches = static_cast<int>(std::ranges::count(reels, symbol));
    return matches * rowOr(kRingOdds, symbol, 0) + rowOr(kEqualReelOdds, same, 0);
}

// The lowest bet is 1 percent, raised to at least 1, and the highest is 90 percent up to
// kHighestBet. A score of 1000 gives 10 to 900 and a score of 5 gives 1 to 5; 0 gives 1 to 0 and
// so returns false.
bool Activity_QX_Logic::GetBetScope(std::array<int, 2>& scope, int64_t score) {
    if (score < 0) return false;
    const int64_t highest = score < kSmallScore ? score : std::min(percentOf(score, kBetPercents.back()), kHighestBet);
    scope = {lineBet(percentOf(score, kBetPercents.front())), static_cast<int>(highest)};
    return scope[0] <= scope[1];
}

int Activity_QX_Logic::GetBetByIndex(int64_t score, uint8_t lines, uint8_t index) {
    const bool allIn = index == kBetPercents.size() - 1 && score < kSmallScore;
    const int64_t amount = allIn ? score : percentOf(score, rowOrFirst(kBetPercents, index));
    const int divisor = std::max<int>(lines, 1);
    // The smallest step rounds up and the others down: with 1000 points on 9 lines, index 0 gives
    // (10 + 8) / 9 = 2 and index 1 gives 100 / 9 = 11.
    return lineBet(index == 0 ? (amount + divisor - 1) / divisor : amount / divisor);
}

// The index wraps round, so 10 becomes 0, and is handed back to the caller. A line bet is at least
// 1, so 5 points on 9 lines cost 9 and are refused, though bet has been written by then.
bool Activity_QX_Logic::GetBet(int64_t score, int& bet, uint8_t lines, uint8_t& index) {
    if (score < 1 || !validLines(lines)) return false;
    index %= kBetPercents.size();
    bet = GetBetByIndex(score, lines, index);
    return score >= int64_t{bet} * lines;
}

bool Activity_QX_Logic::GetAutoBet(int64_t score, int& bet, uint8_t& lines) {
    // A score under 10 keeps the caller's lines, since it may not cover a point on all of them.
    if (score >= kSmallScore) lines = kLineCount;
    if (score < 1 || lines == 0) return false;
    bet = lineBet(percentOf(score, kAutoBetPercent) / lines);
    return score >= int64_t{bet} * lines;
}
