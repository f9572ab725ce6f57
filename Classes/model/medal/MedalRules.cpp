/*
 * Sorts medal tasks into dialog groups, decides whether a kind is offered on this channel, and
 * builds the prize lines for the day and week steps. The prize kinds stand in constant tables; the
 * day's amounts are read from the server configuration on each call, while the week's are fixed
 * here. Nothing is kept between calls.
 */
#include "model/medal/MedalRules.h"

#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/FileString.h"
#include "model/common/Tables.h"
#include "model/medal/MedalLevel_QX_Helper.h"

namespace {

constexpr int kChannelWithLotterySwitch = 107;

// Their amounts are configured.
constexpr std::array<std::array<PrizeType, 2>, MedalLevel_QX_Helper::kTodayTaskCount> kDayPrizes{{
    {kPrizeTreasureTicket, kPrizeCoins0},
    {kPrizeSkillBag, kPrizeCoins0},
    {kPrizeTreasureTicket, kPrizeCoins0},
    {kPrizeTreasureTicket, kPrizeCoins1},
    {kPrizeDrill1, kPrizeCoins1},
    {kPrizeDrill2, kPrizeSkillBag},
}};

constexpr std::array<std::array<SeaPrizeInfo, 3>, MedalLevel_QX_Helper::kWeekPrizeCount> kWeekPrizes{{
    {{{kPrizeCoins1, 1000}, {kPrizeSkill2, 1}, {kPrizeDrill0, 1}}},
    {{{kPrizeCoins1, 5000}, {kPrizeSkillBag, 1}, {kPrizeDrill1, 1}}},
    {{{kPrizeCoins1, 8000}, {kPrizeSkillBag, 2}, {kPrizeBoxBomb0, 1}}},
}};

}  // namespace

// A kind without a case of its own lands in kMedalFeatures, so a new fish or mode task needs a
// case here.
MedalGroup medalGroupOf(MedalKind kind) {
    using enum MedalKind;
    switch (kind) {
        case MatchPlace:
        case LevelTask: return kMedalModes;
        case FishWorth:
        case LightningFish:
        case SetOfThree:
        case SetOfFour:
        case SameKindBomb:
        case ScreenBomb:
        case RScoreFish: return kMedalFish;
        case CatchCoins: return kMedalCatches;
        case SpecialFish: return kMedalSpecialFish;
        default: return kMedalFeatures;
    }
}

// LotteryDraw is the one kind that can be withheld: on channel 107 while bRaffle_KeVa is off.
bool isMedalOffered(MedalKind kind) {
    return kind != MedalKind::LotteryDraw || Server_QX_Config::sharedCfg()->bRaffle_KeVa ||
           FileString::getChannelByFile() != kChannelWithLotterySwitch;
}

std::vector<SeaPrizeInfo> medalDayPrize(int index) {
    if (!hasRow(kDayPrizes, index)) return {};
    // The amounts lie in pairs in the order of kDayPrizes: index 2 reads entries 4 and 5.
    const auto& amounts = Server_QX_Config::share()->QX_GetScoreCfg().iTodayGetNewProp;
    return {{kDayPrizes[index][0], amounts[2 * index]}, {kDayPrizes[index][1], amounts[2 * index + 1]}};
}

std::vector<SeaPrizeInfo> medalWeekPrize(int step) {
    if (!hasRow(kWeekPrizes, step)) return {};
    return {kWeekPrizes[step].begin(), kWeekPrizes[step].end()};
}
