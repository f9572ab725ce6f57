// Sign-in, shares, the next-day purse, relief and time bags.
#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/share/Share_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Tables.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/reward/FirstAidHelper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"
#include "model/reward/TimeBagHelper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/prizes/AdvertPrizes.h"
#include "server/prizes/RewardDesk.h"

namespace FishSpace {
namespace {

constexpr int kAdvertCoins = 200;
// The limit itself still qualifies: 50 coins get relief, 51 do not.
constexpr int kMostCoinsForRelief = 50;

// The advert counts only if it was watched and the channel shows adverts. With a VIP factor of 2,
// the relief for any balance then pays 2 x 4 = 8 times, another kind 2 x 2 = 4 times.
int reliefFactor(const ReliefRequest& request) {
    const int vipFactor = VipLevel_QX_Helper::share()->GetVipReceiveFirstMultiple();
    if (request.advertWatched != 1 || Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising != 1) return vipFactor;
    return vipFactor * reliefAdvertFactor(request.kind);
}

}  // namespace

bool RewardDesk::OnReceiveLand(const SignInRequest& request) {
    // Signing in depends on the date, so the request is refused while no web time is known.
    if (Date_QX_Helper::GetWebTime() == 0) return false;
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    // Must precede the claim, so that it is judged against this month's calendar and not an
    // earlier one.
    if (!calendar->CheckSignSameMonth()) calendar->RestDailyLand();

    SignInReply claim{.kind = request.kind};
    switch (request.kind) {
        case SignKind::Today:
        case SignKind::TodayWithAdvert: signToday(claim); break;
        case SignKind::Streak: claimStreak(request.index, claim); break;
        case SignKind::Total: claimTotal(request.index, claim); break;
    }
    // A claim that cannot be made leaves the record empty, pays nothing and is still answered.
    // Otherwise a coin prize joins the claim's own coins: 1,000 and a prize of 500 coins credit
    // 1,500, while an item goes to the inventory.
    claim.coins += grantIfItem({claim.prizeType, claim.prizeCount});
    credit(claim.coins);
    reply(LobbyReply::SignIn, claim);
    postNotification("UpdateHint");
    postNotification("UpdateSelectSceneHint");
    return true;
}

void RewardDesk::signToday(SignInReply& claim) {
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    if (!calendar->CheckDailySign()) return;
    // Day 1 of the month is row 0 of the prizes.
    const SeaPrizeInfo prize = DailyLand_QX_Helper::QX_GetNewSignPrizeInfo(DailyLand_QX_Helper::GetTodayDate() - 1);
    claim.prizeType = prize.type;
    // The advert multiplies the count whether it is coins or items: 500 become 2,000.
    claim.prizeCount = prize.count * (claim.kind == SignKind::TodayWithAdvert ? kAdvertFactor : 1);

    // Today is signed first; the streak and total tasks are updated afterwards so that they take
    // it into account.
    calendar->UpdateDailySignTask();
    calendar->SetSignTime();
    calendar->QX_UpdateContinuSignTask();
    calendar->QX_UpdateTotalSignTask();
    reportMedal(MedalKind::SignIn);
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::SignIn);
    Activity_QX_WelFareHelper::share()->AddDailyCount();
}

void RewardDesk::claimStreak(int index, SignInReply& claim) {
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    const auto& coins = Server_QX_Config::share()->QX_GetScoreCfg().iDailyContinueScore;
    if (!hasRow(coins, index) || calendar->QX_GetContinuSignTask(index).cbStatus != RewardStatus::Claimable) return;
    // Marked as claimed before the coins are handed over, so that asking again finds nothing
    // claimable.
    calendar->QX_SetContinuSignTask(index, RewardStatus::Claimed);
    claim.coins = coins[index];
}

void RewardDesk::claimTotal(int index, SignInReply& claim) {
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    const ScoreCfg& prizes = Server_QX_Config::share()->QX_GetScoreCfg();
    if (!hasRow(prizes.iDailyTotalScore, index)) return;
    if (calendar->QX_GetTotalSignTask(index).cbStatus != RewardStatus::Claimable) return;
    calendar->QX_SetTotalSignTask(index, RewardStatus::Claimed);
    claim.coins = prizes.iDailyTotalScore[index];
    claim.prizeType = prizes.iDailyTotalType[index];
    // The VIP multiple applies to the prize alone; the coins beside it stay as configured.
    claim.prizeCount = prizes.iDailyTotalCount[index] * VipLevel_QX_Helper::share()->GetVipTotalSignMultiple(index);
    // The first row counts towards the streak medal and the later ones towards the total medal.
    reportMedal(index == 0 ? MedalKind::SignInStreak : MedalKind::SignInTotal);
}

// The screen has counted this share already.
bool RewardDesk::OnShare(const CMD_C_Share& request) {
    const int limit = Share_QX_Helper::getShareLimit(request.kind);
    // Because the count includes the present share, it may equal the limit: with a limit of 3 the
    // third share is paid and the fourth refused. A limit of 0 means that this kind pays nothing.
    if (limit == 0 || Share_QX_Helper::share()->getShareCount(request.kind) > limit) return false;
    m_server.UpdateServerScore(Share_QX_Helper::getShareGold(request.kind), true, 0,
                               Share_QX_Helper::getSharePearl(request.kind));
    reportMedal(MedalKind::Share);
    return true;
}

bool RewardDesk::OnGetMorrowPursePrize() {
    MorrowPurse_QX_Helper* purse = MorrowPurse_QX_Helper::share();
    if (!purse->QX_IsGetMorrowPurseScore()) return false;
    // The amount has to be read before the purse is reset on the next line.
    const int coins = purse->QX_GetMorrowPurseScore();
    purse->QX_RestMorrowPurse();
    credit(coins);
    reportUse(Usage::Purse, coins);
    reply(LobbyReply::Purse, PurseReply{coins});
    reportMedal(MedalKind::MorrowPurse);
    return true;
}

bool RewardDesk::onRelief(const ReliefRequest& request) {
    // FirstAidHelper fills this in through the call below. It stays 0 for a player who is too
    // rich, and then just the message goes out.
    int coins = 0;
    const bool entitled = request.kind == kReliefForAnyBalance || m_server.getRealScore() <= kMostCoinsForRelief;
    const std::string message =
        entitled ? FirstAidHelper::share()->receive(coins) : FileString::getStringByID(StringId::kReliefNotNeeded);
    if (coins > 0) {
        coins *= reliefFactor(request);
        credit(coins);
        reportMedal(MedalKind::Relief);
        NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::Relief);
        reportUse(Usage::Relief, coins);
    }
    // Sent after a refusal as well, since the message explains it to the player.
    reply(LobbyReply::Relief, ReliefReply{request.kind, coins, message});
    m_server.raiseCannonAfterGain();
    return true;
}

// The table shows the bag ready until it hears the reply, so a second tap before the first has landed asks again:
// only a bag whose wait has gone by is paid.
bool RewardDesk::onTimeBag(const TimeBagRequest& request) {
    if (!TimeBagHelper::share()->isDue()) return false;
    // The amount is taken before QX_SaveGetBagTimes moves the record on. A watched advert turns
    // 300 coins into 1,200.
    const int coins =
        TimeBagHelper::share()->QX_GetCurrentBagScore() * (request.advertWatched == 1 ? kAdvertFactor : 1);
    credit(coins);
    // The bag is counted as taken with its coins, in their commit: the screens that show it only show it.
    TimeBagHelper::share()->QX_SaveGetBagTimes();
    reply(LobbyReply::TimeBag, AmountRecord{coins});
    reportMedal(MedalKind::TimeBag);
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::TimeBag);
    return true;
}

bool RewardDesk::onAdvertReward() {
    credit(kAdvertCoins);
    return reply(LobbyReply::AdvertReward, AmountRecord{kAdvertCoins});
}

bool RewardDesk::onCredit(const CreditRecord& request) {
    // Booked without notify, as the screen gets the same record back in the reply.
    credit(request.coins, false);
    return reply(LobbyReply::Credit, request);
}

}  // namespace FishSpace
