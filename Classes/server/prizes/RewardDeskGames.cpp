// The lottery wheel, props that are opened for coins, and the digging game.
#include <algorithm>

#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/prizes/RewardDesk.h"
#include "server/sim/RandInt.h"

namespace FishSpace {
namespace {

constexpr int kLotteryOutcomes = 4;  // The wheel shows each of them twice.
constexpr int kDrillSeconds = 9999;

// The least and the most coins in a box bomb of each grade.
constexpr std::array<std::array<int, 2>, 4> kBoxBombCoins{
    {{10'000, 50'000}, {50'000, 100'000}, {100'000, 500'000}, {500'000, 1'000'000}}};

// By DrillRewardKind; the doubling is no prize line.
constexpr std::array<PrizeType, kDrillRewardDoubleCoins> kDrillPrizes{
    kPrizeCoins0,   kPrizeCoins0,   kPrizeBoxBomb0,      kPrizeBoxBomb1,
    kPrizeBoxBomb2, kPrizeBoxBomb3, kPrizeLotteryTicket, kPrizeSkillBag};

}  // namespace

bool RewardDesk::onLotteryDraw(const LotteryDrawRequest& request) {
    Raffle_QX_Helper* lottery = Raffle_QX_Helper::share();
    if (lottery->getLotteryCount() < Raffle_QX_Helper::kTicketsPerDraw) return false;
    if (request.stake < 0 || request.stake >= m_server.getRealScore()) return false;

    RaffleResult result;
    int sector = static_cast<int>(lottery->subLotteryCount(request.stake, result));
    credit(result.scoreChange, false);
    reportCoins(Usage::LotteryCoins, result.scoreChange);
    reportUse(Usage::LotteryDraw, result.scoreChange);
    grantProp(Prop_SkillBag, result.skillPackages);
    if (drawBelow(100) >= 50) sector += kLotteryOutcomes;
    reply(LobbyReply::LotteryDraw, LotteryDrawReply{sector, result.scoreChange});
    reportMedal(MedalKind::LotteryDraw);
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::LotteryDraw);
    return true;
}

bool RewardDesk::onUseProp(const IndexRecord& prop) {
    if (!SkillPropHelper::share()->UseProp(static_cast<PropType>(prop.index))) return false;
    UsePropReply result{.prop = prop.index};
    if (const int grade = prop.index - Prop_BoxBomb0; hasRow(kBoxBombCoins, grade)) {
        result.coins = RandInt(kBoxBombCoins[grade][0], kBoxBombCoins[grade][1]);
        credit(result.coins);
    } else if (prop.index == Prop_SkillBag) {
        grantProp(Prop_Skill4, 1);
        grantProp(Prop_Skill1, 1);
        result.openedSkillPack = 1;
    }
    reply(LobbyReply::UseProp, result);
    postNotification("UpdateProp");
    return true;
}

bool RewardDesk::onDrillStart(const IndexRecord& request) {
    const int type = request.index;
    if (type < 0 || type >= Drill_QX_Helper::kDrillTypes) return false;
    Drill_QX_Helper* drill = Drill_QX_Helper::share();
    drill->setDrillType(type);

    const bool fromBag = SkillPropHelper::share()->UseProp(static_cast<PropType>(Prop_Drill0 + type));
    const int coinChange = fromBag ? 0 : -Drill_QX_Helper::getDrillPrice(type);
    if (!fromBag) credit(coinChange);
    // In the commit of its price, so that a game that dies while it digs is settled at the next start.
    drill->setPaid(-coinChange, fromBag);
    reportUse(Usage::DrillStart + type, coinChange);
    reportMedal(MedalKind::Drill, type);
    return reply(LobbyReply::DrillStart, DrillStartReply{type, kDrillSeconds, coinChange, drill->getHp()});
}

// Once for each game: what it found is paid, or, when it found nothing before it ended (it died before its first
// dig), its price is given back.
bool RewardDesk::onDrillSettle() {
    Drill_QX_Helper& drill = *Drill_QX_Helper::share();
    if (!drill.isPlaying()) return false;
    drill.setSettled();
    const std::vector<DrillRewardInfo>& rewards = drill.getAllReward();
    if (rewards.empty()) {
        if (drill.isPaidWithDrill()) grantProp(static_cast<PropType>(Prop_Drill0 + drill.getDrillType()), 1);
        if (drill.getPaidCoins() > 0) credit(drill.getPaidCoins());
        return true;
    }
    const auto won = [&rewards](DrillRewardKind kind) {
        return std::ranges::count(rewards, kind, &DrillRewardInfo::type) > 0;
    };
    reportUse(Usage::DrillSettled + drill.getDrillType(), drill.getGrantedScore());

    // The doubling counts the balance before this game's coins.
    if (won(kDrillRewardDoubleCoins)) credit(m_server.getRealScore());
    for (const DrillRewardInfo& reward : rewards) {
        if (reward.type != kDrillRewardNothing && hasRow(kDrillPrizes, reward.type)) {
            grant({kDrillPrizes[reward.type], reward.value});
        }
    }
    if (won(kDrillRewardBoxBomb0)) postNotification("UpdateBoxBombCount");
    if (won(kDrillRewardSkillBag)) Socket_QX_Sink::updateActiveFreeFlag();
    return true;
}

}  // namespace FishSpace
