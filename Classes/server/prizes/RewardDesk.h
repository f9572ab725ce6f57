// The standing rewards: sign-in, relief, time bags, shares, medals, ranks, the lottery wheel and the digging game.
#pragma once

#include "server/prizes/PrizeDesk.h"
#include "server/protocol/GameRecords.h"

namespace FishSpace {

class RewardDesk : public PrizeDesk {
public:
    using PrizeDesk::PrizeDesk;

    // Free coins.
    bool OnReceiveLand(const SignInRequest& request);
    bool OnShare(const CMD_C_Share& request);
    bool OnGetMorrowPursePrize();
    bool onRelief(const ReliefRequest& request);
    bool onTimeBag(const TimeBagRequest& request);
    bool onAdvertReward();
    bool onCredit(const CreditRecord& request);

    // Earned prizes.
    bool onVipReward(const IndexRecord& level);
    bool onMedalDayPrize(const MedalDayPrizeRequest& request);
    bool onMedalWeekPrize();
    bool OnGetRankPrize(const RankPrizeRequest& request);
    bool onHallOfFamePrize(const IndexRecord& board);
    bool OnNewPlayerFinish(const NewPlayerPrizeRequest& request);

    // Games of chance.
    bool onLotteryDraw(const LotteryDrawRequest& request);
    bool onUseProp(const IndexRecord& prop);
    bool onDrillStart(const IndexRecord& type);
    bool onDrillSettle();

private:
    // Each fills in what the claim is worth, if it can be made.
    static void signToday(SignInReply& claim);
    static void claimStreak(int index, SignInReply& claim);
    static void claimTotal(int index, SignInReply& claim);
};

}  // namespace FishSpace
