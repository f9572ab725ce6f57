/*
 * Builds a medal prize of the day by joining the fixed prize types with the amounts from the
 * server's configuration; an index outside the table gives an empty list.
 */
#include "server/prizes/AdvertPrizes.h"

#include "foundation/config/Server_QX_Config.h"
#include "model/common/Tables.h"
#include "model/medal/MedalLevel_QX_Helper.h"

namespace {

// The two lines of each of the day's medal prizes; their amounts are configured.
constexpr std::array<std::array<PrizeType, 2>, MedalLevel_QX_Helper::kTodayTaskCount> kMedalDayPrizes{{
    {kPrizeTreasureTicket, kPrizeCoins0},
    {kPrizeSkillBag, kPrizeCoins0},
    {kPrizeTreasureTicket, kPrizeCoins0},
    {kPrizeTreasureTicket, kPrizeCoins0},
    {kPrizeDrill1, kPrizeCoins0},
    {kPrizeDrill2, kPrizeSkillBag},
}};

}  // namespace

std::vector<SeaPrizeInfo> medalDayPrize(int index) {
    if (!hasRow(kMedalDayPrizes, index)) return {};
    const auto& amounts = Server_QX_Config::share()->QX_GetScoreCfg().iTodayGetNewProp;
    // The amounts lie in pairs: index 2 takes amounts 4 and 5, so the configuration needs two for
    // each row.
    return {{kMedalDayPrizes[index][0], amounts[2 * index]}, {kMedalDayPrizes[index][1], amounts[2 * index + 1]}};
}
