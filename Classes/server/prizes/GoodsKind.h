// The kinds of pay point: what an order buys besides its coins. A range is the offers of one store page, in its order.
#pragma once

#include <optional>

namespace GoodsKind {

struct Range {
    int first;
    int count;

    // The offer's place on its page; nothing for a kind of another page.
    constexpr std::optional<int> indexOf(int kind) const {
        return kind >= first && kind < first + count ? std::optional(kind - first) : std::nullopt;
    }
};

inline constexpr int Coins = 1;
inline constexpr int FirstPay = 3;
inline constexpr int SkillPacks = 6;  // The order's coins are a number of packs.
inline constexpr int NewPlayerMakeUp = 10;
inline constexpr int NewPlayerRedraw = 11;
inline constexpr int PayDayMakeUp = 12;
inline constexpr int SmallFestivalScore = 13;
inline constexpr int LineCellLight = 14;  // The line card's page delivers these two.
inline constexpr int LineCellRedraw = 15;
inline constexpr int SignInMakeUp = 16;
inline constexpr int LargeSignInMakeUp = 17;
inline constexpr int CrazySpin = 18;
inline constexpr int MediumFestivalScore = 19;
inline constexpr int LargeFestivalScore = 20;
inline constexpr Range VipBags{26, 6};
inline constexpr Range MedalBags{32, 6};
inline constexpr Range PropBags{38, 5};
inline constexpr Range Cannons{45, 4};
inline constexpr Range NewGifts{49, 5};

// What the two lucky bags, which are of the kind Coins, hold besides.
inline constexpr int kLuckyBagSkillPacks = 10;

}  // namespace GoodsKind
