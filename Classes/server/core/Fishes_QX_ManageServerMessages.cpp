// Which handler takes which request.
#include <cstring>

#include "engine/storage/SaveTogether.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/task/TimeTask_QX_Helper.h"
#include "server/core/Dispatch.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/ServerTimerId.h"
#include "server/match/Fish_QX_ManageMatch.h"
#include "server/match/Fish_QX_ManageMatch_New.h"
#include "server/prizes/ActivityDesk.h"
#include "server/prizes/PurchaseDesk.h"
#include "server/prizes/RewardDesk.h"
#include "server/shots/ImpactJudge.h"

namespace FishSpace {

using Server = Fishes_QX_ManageServer;

namespace {

// In an arena match, its manager alone judges shots and impacts.
bool dispatchInMatch(MatchManager& match, GameRequest sub, Payload data) {
    // The caller passes only Fire and Impact, so whatever is not a shot is read as an impact
    // record here.
    if (sub == GameRequest::Fire) return dispatch(data, match, &MatchManager::QX_OnGameMsgShotReq);
    return dispatchImpact<CMD_C_Impact>(data, [&](const auto& impact) { return match.QX_OnGameMsgImpact(impact); });
}

bool dispatchPurchase(Server& server, Payload data, uint16_t seat) {
    // The desk needs the seat beside the record, which the general dispatch cannot pass on. A
    // record of the wrong size gives null and is refused before a desk is made.
    const auto* order = data.as<PaySuccessRecord>();
    return order && PurchaseDesk(server).OnPaySuccess(*order, seat);
}

bool echoToTable(Server& server, GameReply reply, Payload data) {
    // The bytes go back to the table unchanged, so a request echoed this way must have the same
    // layout as its reply. The size is checked by the callers, not here.
    server.QX_sendData(reply, data);
    return true;
}

bool pushLevelTasks() {
    ThroughTask_QX_Helper* levels = ThroughTask_QX_Helper::share();
    // The daily tasks are set to the current level before the level's information goes out, so
    // whoever reacts to that message finds the tasks of the right level.
    EveryDayTask_QX_Helper::share()->init(levels->getTollIDNow());
    levels->sendTollInfo();
    return true;
}

bool startTimedTask(Server& server) {
    TimeTask_QX_Helper::share()->start(g_GlobalUnits.m_currentToll);
    // The timer ticks once a second and reaches the task through OnTimerEvent. It has no end of
    // its own here; leaving the table kills it with all the others.
    server.SetTimer(ServerTimerId::TimedTask, 1000, Server::kForever);
    return true;
}

// The box is paid when the player opens it, which hides the table's button for it.
bool openDailyBox(Server& server) {
    EveryDayTask_QX_Helper* tasks = EveryDayTask_QX_Helper::share();
    // receiveBoxTask both decides whether a box is due and fills in the two amounts. When it says
    // no, the balance is not touched.
    int coins = 0, pearls = 0;
    if (tasks->receiveBoxTask(g_GlobalUnits.m_currentToll, coins, pearls))
        server.UpdateServerScore(coins, true, 0, pearls);
    // The state is sent whether or not a box was paid, so the table shows the current one in both
    // cases. The request counts as accepted either way.
    tasks->sendTaskInfo();
    return true;
}

// A request that pays or takes coins, props, VIP or a claim's mark: its commit reaches the disk before the game shows
// it done, so that a power cut cannot take back what the player saw given. Shots and catches are not among them: a
// shot never waits for the disk.
constexpr bool isClaim(GameRequest sub) {
    using enum GameRequest;
    // This list names the claims, so a new request that pays or takes something must be added by
    // hand. One left out still has its saves committed together, but its replies go out at once
    // instead of waiting for the disk.
    return sub == PaySuccess || sub == Share || sub == CollectPurse || sub == UnlockCannon || sub == FreeUnlockCannon;
}

// The blast of the player's own torpedo, which spends it and pays its coins.
bool isOwnTorpedo(GameRequest sub, Payload data) {
    CMD_C_Impact impact;
    constexpr size_t kHeaderSize = offsetof(CMD_C_Impact, fish);
    // Only the part before the first fish is needed, and this check keeps the copy within the
    // data. A shorter record is simply no torpedo here; dispatchImpact refuses it later, and also
    // judges the full size and the fish count.
    if (sub != GameRequest::Impact || data.size() < kHeaderSize) return false;
    std::memcpy(static_cast<void*>(&impact), data.data(), kHeaderSize);
    return isBoxBombImpact(impact.kind) && Server::isOwnSeat(impact.seat);
}

// Every lobby request is a claim, a purchase or a price paid, but those that only tell the table something.
constexpr bool isClaim(LobbyRequest sub) {
    using enum LobbyRequest;
    // Here the exceptions are listed, the other way round from the game requests: a new lobby
    // request is a claim unless it is added to this line.
    return sub != LevelTasks && sub != StartTimedTask && sub != NewSkillHint && sub != BombAttack;
}

}  // namespace

// Each request's saves commit as one: a prize with its claimed mark, a purchase with what it delivers. In the lobby
// and at a table a claim lands on the writer's thread; only a server that nothing plays on yet lands it at once.
bool Server::QX_OnGameNetMessage(GameRequest sub, Payload data, uint16_t seat) {
    const bool claim = isClaim(sub) || isOwnTorpedo(sub, data);
    // Capturing by reference is fine because landClaim runs the request before it returns; only
    // the held replies live on. The result therefore says that the request was accepted, not that
    // its commit has landed.
    if (m_mode != Mode::None && claim) return landClaim([&] { return dispatchGameOrMatch(sub, data, seat); });
    // The object needs a name: it has to live until the dispatch has returned, so that every save
    // made by the handlers falls within it. A temporary would end before the first of them.
    const engine::SaveTogether together(isClaim(sub));
    return dispatchGameOrMatch(sub, data, seat);
}

bool Server::dispatchGameOrMatch(GameRequest sub, Payload data, uint16_t seat) {
    // Just these two can be taken over by a match. Every other request, such as a skill or a
    // change of cannon, goes to the table's own handlers even while a match runs.
    if (sub == GameRequest::Fire || sub == GameRequest::Impact) {
        if (Fish_QX_ManageMatch match(*this); match.isRunning()) return dispatchInMatch(match, sub, data);
        if (Fish_QX_ManageMatch_New match(*this); match.isRunning()) return dispatchInMatch(match, sub, data);
    }
    // kOwnSeat means the player wherever he sits, so it is replaced by the seat he holds at this
    // table; any other seat passes unchanged. After UserLeavel the stored seat is kOwnSeat again,
    // and the replacement changes nothing.
    return dispatchGame(sub, data, seat == kOwnSeat ? g_GlobalUnits.m_ownSeat : seat);
}

bool Server::dispatchGame(GameRequest sub, Payload data, uint16_t seat) {
    // The judge and the desk are built anew for each request, so nothing that must last until the
    // next one can be kept in their members.
    ImpactJudge judge(*this);
    RewardDesk rewards(*this);
    using enum GameRequest;
    // A request that carries no record must come empty: the `data.empty()` tests refuse one with
    // stray bytes before its handler runs, so a refusal changes nothing.
    switch (sub) {
        case Fire: return dispatch(data, *this, &Server::QX_OnGameMsgShotReq);
        case Impact:
            return dispatchImpact<CMD_C_Impact>(data, [&](const auto& hit) { return judge.QX_OnGameMsgImpact(hit); });
        // This record and the submarine's are judged for the seat worked out by
        // dispatchGameOrMatch, which is handed over beside them; a plain impact goes to the judge
        // without it.
        case SkillImpact:
            return dispatchImpact<CMD_C_SkillImpact>(
                data, [&](const auto& hit) { return judge.OnGameMsgSkillImpact(hit, seat); });
        case SubmarineImpact:
            return dispatchImpact<CMD_C_SubmarineImpact>(
                data, [&](const auto& hit) { return judge.OnGameMsgSubmarineImpact(hit, seat); });

        case GetScene: return data.empty() && OnGameMsgGetScene(seat);
        case SeatLeaves: return dispatch(data, *this, &Server::OnPlayerExit);
        case ClearFish:
            if (data.empty()) ClearAllElement();
            return data.empty();

        case ChangeCannon: {
            const auto* request = data.as<CMD_C_ChangeCannon>();
            return request && OnChangeCannon(request->seat, request->multiple);
        }
        case UnlockCannon: return dispatch(data, *this, &Server::OnUnLockCannon);
        case FreeUnlockCannon: return dispatch(data, *this, &Server::OnFreeUnLockCannon);

        case UseSkill: return dispatch(data, *this, &Server::OnSkill);
        case StartDoubleTimer: return data.empty() && startDoubleTimer(seat);
        // Only the size of the record is checked; its content goes back to the table as it came.
        case NewSkill: return data.as<CMD_C_NewSkill>() && echoToTable(*this, GameReply::NewSkill, data);

        case PaySuccess: return dispatchPurchase(*this, data, seat);
        case Share: return dispatch(data, rewards, &RewardDesk::OnShare);
        case CollectPurse: return data.empty() && rewards.OnGetMorrowPursePrize();
        default: return false;
    }
}

bool Server::QX_OnLobbyNetMessage(LobbyRequest sub, Payload data, uint16_t seat) {
    // A claim sent from within another claim's handler comes through here as well. landClaim then
    // finds replies already being held and runs the request directly, so both share one commit and
    // their replies appear together.
    if (m_mode != Mode::None && isClaim(sub)) return landClaim([&] { return dispatchLobby(sub, data, seat); });
    const engine::SaveTogether together(isClaim(sub));
    return dispatchLobby(sub, data, seat);
}

// Unlike on the game channel, the seat is handed on as it came, so a match start or a purchase may
// receive kOwnSeat itself.
bool Server::dispatchLobby(LobbyRequest sub, Payload data, uint16_t seat) {
    PurchaseDesk purchases(*this);
    RewardDesk rewards(*this);
    ActivityDesk activities(*this);
    using enum LobbyRequest;
    // There is no default, so a compiler that checks switches over enums can point out a request
    // without a case. A number outside the enum matches nothing and is refused by the last line.
    switch (sub) {
        case LevelTasks: return data.empty() && pushLevelTasks();
        case StartTimedTask: return data.empty() && startTimedTask(*this);
        case DailyTaskBox: return data.empty() && openDailyBox(*this);
        case NewSkillHint: return data.empty() && echoToTable(*this, GameReply::NewSkillHint, data);

        case MatchStart: {
            const auto* request = data.as<MatchStartRequest>();
            return request && Fish_QX_ManageMatch(*this).startMatch(*request, seat);
        }
        case MatchEnd: return data.empty() && Fish_QX_ManageMatch(*this).endMatch();
        // This kind of match needs nothing from the record: it must have the right size, but its
        // fields and the seat are not passed on.
        case NewMatchStart: return data.as<MatchStartRequest>() && Fish_QX_ManageMatch_New::startMatch();
        case NewMatchEnd: return data.empty() && Fish_QX_ManageMatch_New(*this).endMatch();
        case BombAttack: return data.as<BombAttackRecord>() && echoToTable(*this, GameReply::BombAttack, data);

        case PaySuccess: return dispatchPurchase(*this, data, seat);
        case Grant: return dispatch(data, purchases, &PurchaseDesk::onGrant);

        case Credit: return dispatch(data, rewards, &RewardDesk::onCredit);
        case SignIn: return dispatch(data, rewards, &RewardDesk::OnReceiveLand);
        case LotteryDraw: return dispatch(data, rewards, &RewardDesk::onLotteryDraw);
        case VipReward: return dispatch(data, rewards, &RewardDesk::onVipReward);
        case Relief: return dispatch(data, rewards, &RewardDesk::onRelief);
        case AdvertReward: return rewards.onAdvertReward();
        case TimeBag: return dispatch(data, rewards, &RewardDesk::onTimeBag);
        case MedalDayPrize: return dispatch(data, rewards, &RewardDesk::onMedalDayPrize);
        case MedalWeekPrize: return data.empty() && rewards.onMedalWeekPrize();
        case RankPrize: return dispatch(data, rewards, &RewardDesk::OnGetRankPrize);
        case UseProp: return dispatch(data, rewards, &RewardDesk::onUseProp);
        case NewPlayerPrize: return dispatch(data, rewards, &RewardDesk::OnNewPlayerFinish);
        case DrillStart: return dispatch(data, rewards, &RewardDesk::onDrillStart);
        case DrillSettle: return data.empty() && rewards.onDrillSettle();
        case HallOfFamePrize: return dispatch(data, rewards, &RewardDesk::onHallOfFamePrize);

        case ActivityPrize: return dispatch(data, activities, &ActivityDesk::onActivityPrize);
        case WishPrize: return dispatch(data, activities, &ActivityDesk::onWishPrize);
        case TreePrize: return dispatch(data, activities, &ActivityDesk::onTreePrize);
        case MatchTaskPrize: return dispatch(data, activities, &ActivityDesk::onMatchTaskPrize);
        case ExchangeCoins: return dispatch(data, activities, &ActivityDesk::onExchangeCoins);
        case Welfare: return dispatch(data, activities, &ActivityDesk::onWelfare);
        case FishSign: return dispatch(data, activities, &ActivityDesk::onFishSign);
        case StarExchange: return dispatch(data, activities, &ActivityDesk::onStarExchange);
        case HolidayFish: return dispatch(data, activities, &ActivityDesk::onHolidayFish);
        case ExpendBack: return dispatch(data, activities, &ActivityDesk::onExpendBack);
        case FestivalFreeScore: return data.empty() && activities.onFestivalFreeScore();
        case FestivalExchange: return dispatch(data, activities, &ActivityDesk::onFestivalExchange);
        case Wheel: return data.empty() && activities.onWheel();
        case CrazyWheel: return data.empty() && activities.onCrazyWheel();
        case GoldFinger: return data.empty() && activities.onGoldFinger();
        case LineCard: return dispatch(data, activities, &ActivityDesk::onLineCard);
        case LinePrize: return dispatch(data, activities, &ActivityDesk::onLinePrize);
        case RedBag: return data.empty() && activities.onRedBag();
        case BlessBag: return data.empty() && activities.onBlessBag();
        case SeaLottery: return dispatch(data, activities, &ActivityDesk::onSeaLottery);
    }
    return false;
}

}  // namespace FishSpace
