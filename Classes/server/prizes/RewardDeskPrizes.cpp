// The prizes of VIP levels, medals, ranks and the new player's week.
#include "model/medal/MedalRules.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Reports.h"
#include "server/prizes/AdvertPrizes.h"
#include "server/prizes/RewardDesk.h"

namespace FishSpace {
namespace {

// Marks a finished task as claimed and draws its ball.
bool claimNewPlayerTask(int row) {
    NewPlayerActive_QX_Helper* week = NewPlayerActive_QX_Helper::share();
    const NewPlayerInfo* task = week->getNewPlayerInfo(row);
    if (!task || task->cbStatus != RewardStatus::Claimable) return false;
    reportUse(Usage::NewPlayerTask + row);
    week->setNewPlayerInfoStatus(row, RewardStatus::Claimed);
    week->setNewPlayerBall(row);
    return true;
}

// Marks the final prize as claimed and gives its coins.
std::optional<int> claimNewPlayerFinalPrize() {
    NewPlayerActive_QX_Helper* week = NewPlayerActive_QX_Helper::share();
    if (week->GetTaskFinish() != RewardStatus::Claimable) return std::nullopt;
    week->SetTaskFinish(RewardStatus::Claimed);
    for (int i = 0; i < NewPlayerActive_QX_Helper::kPrizeCount; ++i) {
        const NewPlayerPrize& prize = *NewPlayerActive_QX_Helper::getNewPlayerPrize(i);
        if (prize.iSameDays != week->GetMaxNumCount()) continue;
        reportUse(Usage::NewPlayerFinalPrize, prize.iScore);
        return prize.iScore;
    }
    return 0;
}

}  // namespace

bool RewardDesk::onVipReward(const IndexRecord& level) {
    const VipRewardInfo* reward = VipLevel_QX_Helper::share()->receiveReward(level.index, true);
    if (!reward) return false;
    credit(reward->coins);
    grantProp(Prop_SkillBag, reward->skillPackages);
    grantProp(Prop_Skill6, reward->skill6Charges);
    grantProp(Prop_Lottery, reward->lotteryTickets);
    return reply(LobbyReply::VipReward, AmountRecord{reward->coins});
}

// A prize that cannot be claimed is answered with no coins.
bool RewardDesk::onMedalDayPrize(const MedalDayPrizeRequest& request) {
    MedalLevel_QX_Helper* medals = MedalLevel_QX_Helper::share();
    const int index = request.index;
    if (medalDayPrize(index).empty()) return false;

    int64_t coins = 0;
    if (medals->QX_checkTodayMedal(index)) {
        medals->QX_FinishTodayMedal(index);
        const int factor = request.advertWatched == 1 ? kAdvertFactor : 1;
        for (const SeaPrizeInfo line : medalDayPrize(index)) coins += grant({line.type, line.count * factor});
    }
    return reply(LobbyReply::MedalDayPrize, MedalDayPrizeReply{index, static_cast<int32_t>(coins)});
}

bool RewardDesk::onMedalWeekPrize() {
    const std::optional<int> step = MedalLevel_QX_Helper::share()->getWeekPrize();
    if (!step) return false;
    reportUse(Usage::MedalWeekPrize + *step);
    for (const SeaPrizeInfo prize : medalWeekPrize(*step)) grant(prize);
    return true;
}

bool RewardDesk::OnGetRankPrize(const RankPrizeRequest& request) {
    // Only a rank that wins, once a day or a week by the board's own mark, whatever the screen asks: a second request
    // while the first lands takes nothing. The rank itself is the rank service's, which the screen read.
    Feat_QX_Helper* feat = Feat_QX_Helper::share();
    if (request.rank < 1 || request.rank > Feat_QX_Helper::kLastPrizeRank ||
        !feat->CheckLastRankPrizeTime(request.board))
        return false;
    const RankPrizeInfo prize = Feat_QX_Helper::GetRanPrizeInfo(request.board, request.rank);
    // Marked as taken with the prize, in its commit.
    feat->QX_SetLastRankPrizeTime(request.board);
    grantProp(Prop_Drill2, prize.goldDrills);
    grantProp(Prop_Drill1, prize.silverDrills);
    grant({kPrizeCoins0, prize.coins});
    grantProp(Prop_SkillBag, prize.skillPackages);
    grantProp(Prop_Skill4, prize.skill4Charges);
    grantProp(Prop_Skill1, prize.skill1Charges);
    grantProp(Prop_Submarine1, prize.submarines);
    return reply(LobbyReply::RankPrize,
                 RankPrizeReply{request.board, prize.goldDrills, prize.silverDrills, prize.coins, prize.phoneCredit,
                                prize.skillPackages, prize.skill4Charges, prize.skill1Charges, prize.submarines});
}

bool RewardDesk::onHallOfFamePrize(const IndexRecord& board) {
    // Only a prize that is due by the hall's own mark, which is set with the prize, in its commit.
    HOF_QX_Helper* fame = HOF_QX_Helper::share();
    if (fame->getPlayerPrizeState(board.index) != HOFPrizeState::Claimable) return false;
    const HOFPrize prize = HOF_QX_Helper::getHOFPrizeInfo(board.index, fame->getPlayerYesterdayRanking(board.index));
    fame->getPrize(board.index);
    grantProp(prize.type, prize.count);
    return reply(LobbyReply::HallOfFamePrize, IndexedPrizeReply{board.index, prize.type, prize.count});
}

bool RewardDesk::OnNewPlayerFinish(const NewPlayerPrizeRequest& request) {
    NewPlayerPrizeReply claim{.index = request.index, .finalPrize = request.finalPrize};
    if (request.finalPrize) {
        const std::optional<int> coins = claimNewPlayerFinalPrize();
        if (!coins) return false;
        claim.coins = *coins;
    } else if (!claimNewPlayerTask(request.index)) {
        return false;
    }
    credit(claim.coins);
    return reply(LobbyReply::NewPlayerPrize, claim);
}

}  // namespace FishSpace
