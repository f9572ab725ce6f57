// The kinds of reward that the game hands out, and one line of a reward: a kind and a count.
// The numbers travel in lobby records and configuration files, so they never change.
#pragma once

#include <cstdint>

// Kinds 0 to 16 are the inventory props of the same number.
enum PrizeType : int32_t {
    kPrizeSkill0 = 0,  // The four skill counters of the inventory.
    kPrizeSkill1 = 1,
    kPrizeSkill2 = 2,
    kPrizeSkill3 = 3,
    kPrizeBoxBomb0 = 4,  // Smallest to largest.
    kPrizeBoxBomb1 = 5,
    kPrizeBoxBomb2 = 6,
    kPrizeBoxBomb3 = 7,
    kPrizeDrill0 = 8,  // Bronze, silver, gold, diamond.
    kPrizeDrill1 = 9,
    kPrizeDrill2 = 10,
    kPrizeDrill3 = 11,
    kPrizeSubmarine0 = 12,
    kPrizeSubmarine1 = 13,
    kPrizeSubmarine2 = 14,
    kPrizeLotteryTicket = 15,   // For the lottery wheel.
    kPrizeTreasureTicket = 16,  // For the sea lottery and the fish ponds.
    kPrizeSkillBag = 17,
    kPrizeNewSkill = 18,
    kPrizeHalfCoins = 19,    // Half of the player's coins on top.
    kPrizeDoubleCoins = 20,  // The player's coins once more.
    kPrizePhoneCredit = 21,
    kPrizeCoins0 = 22,  // Coins, drawn as a small to a large pile.
    kPrizeCoins1 = 23,
    kPrizeCoins2 = 24,
    kPrizeCoins3 = 25,
    kPrizeRScore = 26,
};

constexpr int kPrizeTypeCount = 27;

struct SeaPrizeInfo {
    int32_t type = 0;  // A PrizeType.
    int32_t count = 0;

    bool operator==(const SeaPrizeInfo&) const = default;
};
static_assert(sizeof(SeaPrizeInfo) == 8);

// Whether the count of such a prize is a plain number of coins.
constexpr bool isCoinPrize(int type) {
    return type >= kPrizeCoins0 && type <= kPrizeCoins3;
}

// How an inventory prop is shown as a prize; what is no prop is shown as coins.
constexpr PrizeType PropTypeToPrizeType(int propType) {
    constexpr int kRScoreProp = 17;
    constexpr int kSkillBagProp = 18;
    if (propType >= kPrizeSkill0 && propType <= kPrizeTreasureTicket) return static_cast<PrizeType>(propType);
    if (propType == kRScoreProp) return kPrizeRScore;
    return propType == kSkillBagProp ? kPrizeSkillBag : kPrizeCoins0;
}
