// The two reports that the server makes of nearly everything the player does: to the medal tasks and to the usage
// statistics, with the statistics ids that it counts under.
#pragma once

#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"

namespace FishSpace {

namespace Usage {
// Coins won and lost.
inline constexpr int TableCoins = 100;  // Plus the level.
inline constexpr int MatchCoins = 200;  // Plus the level.
inline constexpr int LotteryCoins = 302;
// Features.
inline constexpr int Relief = 1103;
inline constexpr int Purse = 1107;
inline constexpr int WishCoins = 1108;
inline constexpr int ScratchCard = 1109;
inline constexpr int GoldFinger = 1110;
inline constexpr int LotteryDraw = 1203;
inline constexpr int FreezeSkill = 1301;
inline constexpr int LockOnSkill = 1302;
inline constexpr int GoldenCannonSkill = 1303;
inline constexpr int NewSkillHint = 1305;
inline constexpr int RageSkill = 1307;
inline constexpr int MedalWeekPrize = 1410;  // Plus the step.
inline constexpr int NewPlayerTask = 1601;   // Plus the row.
inline constexpr int NewPlayerFinalPrize = 1629;
inline constexpr int NewPlayerRedraw = 1631;
inline constexpr int BlessBag = 1660;
inline constexpr int FestivalFreeScore = 1670;
inline constexpr int FestivalExchange = 1671;  // Plus the row.
inline constexpr int FishSign = 1911;          // Plus the step.
inline constexpr int FreeCrazySpin = 1931;
inline constexpr int PaidCrazySpin = 1932;
inline constexpr int HolidayFishBox = 1941;  // Plus the box.
inline constexpr int HolidayFishBigBox = 1946;
inline constexpr int BoxBomb = 1991;       // Plus the grade.
inline constexpr int DrillStart = 3000;    // Plus the type.
inline constexpr int DrillSettled = 3010;  // Plus the type.
}  // namespace Usage

inline void reportUse(int usage, int64_t amount = 0) {
    PanStatistics_QX_Helper::share()->QX_useFunction(usage, amount);
}

inline void reportCoins(int usage, int64_t coins) {
    PanStatistics_QX_Helper::share()->addScore(usage, coins);
}

inline void reportMedal(MedalKind kind, int64_t value = 1) {
    MedalLevel_QX_Helper::share()->QX_checkMedal(kind, value);
}

}  // namespace FishSpace
