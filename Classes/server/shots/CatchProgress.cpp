#include "server/shots/CatchProgress.h"

#include <algorithm>

#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/goldfinger/GoldFingerHelper.h"
#include "activity/scratch/ScratchHelper.h"
#include "engine/storage/Files.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/task/TimeTask_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/core/ServerTimerId.h"
#include "server/protocol/LobbyRecords.h"
#include "server/shots/Catch.h"

namespace FishSpace {
namespace {

constexpr int kLeastWorthForTickets = 50;
constexpr int kSeaScorePerTicket = 80;
constexpr int kFirstLevelOfSpecialTasks = 29;  // From here on, a level's task asks for a special kind.

struct KindMedal {
    int kind;
    MedalKind medal;
    int value;
};
constexpr std::array<KindMedal, 12> kKindMedals{{
    {FishKind::Lightning, MedalKind::LightningFish, 1},
    {FishKind::SetOfThree, MedalKind::SetOfThree, 1},
    {FishKind::SetOfFour, MedalKind::SetOfFour, 1},
    {FishKind::ScreenBomb, MedalKind::ScreenBomb, 1},
    {FishKind::SameBomb, MedalKind::SameKindBomb, 1},
    {FishKind::Immortal, MedalKind::SpecialFish, 11},
    {FishKind::FirstRScore, MedalKind::RScoreFish, 1},
    {FishKind::FirstRScore + 1, MedalKind::RScoreFish, 2},
    {FishKind::FirstRScore + 2, MedalKind::RScoreFish, 5},
    {FishKind::FirstRScore + 3, MedalKind::RScoreFish, 10},
    {FishKind::FirstRScore + 4, MedalKind::RScoreFish, 50},
    {FishKind::FirstRScore + 5, MedalKind::RScoreFish, 100},
}};

constexpr bool isBoss(int kind) {
    return kind == FishKind::Boss || kind == FishKind::LesserBoss;
}

void announceDrop(const Fish_QX_Base& fish, DropPrize::Kind kind) {
    postNotification("dropprize", DropPrize{{fish.mainId(), fish.memberIndex()}, kind});
}

void feedSeaLottery(Catch& net, const Fish_QX_Base& fish) {
    SkillPropHelper* props = SkillPropHelper::share();
    props->AddLotterySeaScore(rScoreOf(fish.worth()));
    if (props->GetLotterySeaScore() < kSeaScorePerTicket) return;
    props->AddLotterySeaScore(-kSeaScorePerTicket);
    props->AddProp(Prop_SeaLottery, 1);
    net.markSeaTicket();
    announceDrop(fish, DropPrize::SeaLotteryTicket);
}

void grantDrops(Catch& net, const Fish_QX_Base& fish) {
    const int kind = fish.specialKind();
    if (FishKind::paysRScore(kind)) {
        Exchange_QX_Helper::share()->addRScore(rScoreOf(fish.worth()));
        announceDrop(fish, DropPrize::RScore);
    }
    if (fish.worth() < kLeastWorthForTickets) return;
    if (kind == FishKind::Ordinary) {
        Raffle_QX_Helper::share()->QX_addLottery(1);
        announceDrop(fish, DropPrize::LotteryTicket);
    }
    if (kind == FishKind::Ordinary || isBoss(kind) || kind == FishKind::Immortal) feedSeaLottery(net, fish);
}

void countForLevelTask(Fishes_QX_ManageServer& server, const Fish_QX_Base& fish) {
    const int level = g_GlobalUnits.m_currentToll;
    const bool special = fish.specialKind() != FishKind::Ordinary;
    if (level < ThroughTask_QX_Helper::kFirstLadderLevel || special != (level >= kFirstLevelOfSpecialTasks)) return;

    ThroughTask_QX_Helper* levels = ThroughTask_QX_Helper::share();
    // At a table left open over midnight the catches count for the new day's task, which shows again.
    if (levels->CheckTollUpdate()) levels->sendTollInfo();
    const LevelCatch result = levels->addFish(level, special ? fish.specialKind() : fish.fishType());
    if (result == LevelCatch::Finished) {
        // Booked with the finished task, so that a game that ends before the player claims it loses nothing; the
        // finished dialog shows the coins arriving, once they are on the disk. The catch's commit keeps both
        // generations of its saves alike, so that damage of the purse or of the ladder's file cannot fall back to the
        // count before it while the coins stay, nor take the coins back with the task finished.
        engine::Files::keepBothGenerationsOfNextCommit();
        const int reward = levels->getThroughTaskInfo(level)->Reward;
        server.UpdateServerScore(reward, false);
        server.sendLobbyDataOnceLanded(LobbyReply::LevelTaskDone, AmountRecord{reward});
    }
    if (result != LevelCatch::Ignored) levels->sendTollInfo();
}

// A part pays its pearls with the catch that finishes it, so that both reach the disk in the same commit, and its
// pearls fly once they are there. The box waits for the player to open it at the table.
void countForDailyTask(Fishes_QX_ManageServer& server, const Fish_QX_Base& fish) {
    const int level = g_GlobalUnits.m_currentToll;
    EveryDayTask_QX_Helper* tasks = EveryDayTask_QX_Helper::share();
    const EveryDayTaskInfo* task = tasks->findTask(level);
    // Yesterday's tasks count for nothing while today's are not yet drawn.
    if (!task || Date_QX_Helper::GetWebTime() == 0 || isAnotherServerDay(task->dwTime)) return;
    const int part = tasks->addFish(level, fish.fishType());
    if (part < 0) return;
    const OneTaskInfo& finished = task->taskInfo[part];
    // As a level's prize: both generations alike, so that damage of either file keeps the part and its pearls together.
    engine::Files::keepBothGenerationsOfNextCommit();
    server.UpdateServerScore(finished.reward, true, 0, finished.pearlReward);
    server.sendLobbyDataOnceLanded(LobbyReply::DailyTaskPartDone, DailyTaskPartNotice{.part = finished});
    tasks->sendTaskInfo();
}

// Only while the table that started the task ticks it. The coins are paid with the catch that finishes it.
void countForTimedTask(Fishes_QX_ManageServer& server, const Fish_QX_Base& fish, int source) {
    TimeTask_QX_Helper* timed = TimeTask_QX_Helper::share();
    const bool ticking = server.GetTimerLeftTime(ServerTimerId::TimedTask) != ServerTimer::kNoTimeLeft;
    if (!ticking || timed->level() != g_GlobalUnits.m_currentToll) return;
    const int result = timed->addFish(source, fish.fishType());
    if (result == 0) server.UpdateServerScore(timed->task().reward);
    // The table's panel shows the count.
    if (result == kTaskFishCounted) timed->sendTaskInfo();
}

// Some of the new player's catch tasks must be done in a certain room.
bool isNewPlayerDayIn(int day, int level) {
    return g_GlobalUnits.m_currentToll == level &&
           NewPlayerActive_QX_Helper::share()->QX_GetNewPlayerTaskTheDay() == day;
}

void countKind(int kind) {
    const auto medal = std::ranges::find(kKindMedals, kind, &KindMedal::kind);
    if (medal != kKindMedals.end()) reportMedal(medal->medal, medal->value);

    if (std::ranges::count(Activity_QX_FishOverlordHelper::kFishKinds, kind) > 0) {
        Activity_QX_FishOverlordHelper::share()->AddHolidayFish(kind, 1);
    } else if (kind == FishKind::Immortal) {
        NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::CatchSpecialFish);
    } else if (isBoss(kind) && (isNewPlayerDayIn(6, 3) || isNewPlayerDayIn(4, 2))) {
        NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::CatchBoss);
    }
}

void countTowardsGoldFinger(Fishes_QX_ManageServer& server) {
    GoldFingerHelper* wheel = GoldFingerHelper::share();
    wheel->SetShootTimes();
    if (wheel->IsShowGoldFinger()) server.QX_sendLobbyData(LobbyReply::GoldFingerReady);
}

void countTowardsScratchCard(Fishes_QX_ManageServer& server) {
    ScratchHelper* cards = ScratchHelper::share();
    cards->SetShootCounts();
    if (!cards->IsShowScratchDlg()) return;
    const int prize = cards->GetScratchPrize();
    reportUse(Usage::ScratchCard, prize);
    server.QX_sendLobbyData(LobbyReply::ScratchReady, AmountRecord{prize});
    cards->SetPlayTimes();
}

}  // namespace

void countOwnHit(Fishes_QX_ManageServer& server) {
    const UserClass type = UserClass_QX_Helper::share()->getTypeByLast();
    if (type == kUserClassSmallPayer || type == kUserClassBigPayer) countTowardsGoldFinger(server);
    if (type == kUserClassLongPlay) countTowardsScratchCard(server);
}

void countOwnKill(Fishes_QX_ManageServer& server, Catch& net, const Fish_QX_Base& fish, int source) {
    grantDrops(net, fish);
    countForLevelTask(server, fish);
    if (FishKind::usesLevelTable(fish.specialKind())) {
        countForDailyTask(server, fish);
        countForTimedTask(server, fish, source);
    }
    countKind(fish.specialKind());
}

void countOwnWorth(const Fish_QX_Base& fish) {
    reportMedal(MedalKind::FishWorth, fish.worth());
    if (isNewPlayerDayIn(5, 3)) NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::CatchFish);
}

}  // namespace FishSpace
