// The server's replies on both channels.
#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/dialogs/LockPass_QX_Layer.h"
#include "QX_GameView/hud/skills/NewSkill_QX_Layer.h"
#include "QX_GameView/sprites/FishNet_QX_Sprite.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "activity/goldfinger/GoldFinger_QX_ZhuanPan.h"
#include "engine/skeleton/Skeleton.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/prize/PrizeType.h"
#include "lobby/redbag/TimeBag_QX_Reward.h"
#include "lobby/scene/GameScene.h"
#include "lobby/scratch/Scratch_QX_Dialog.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "server/protocol/RecordText.h"

using namespace engine;
using namespace FishSpace;

namespace {

// Turns the server's replies into what the player sees. Game replies enter through QX_onDataEvent
// and lobby replies through QX_onLobbyDataEvent; both choose a handler by code, and withRecord
// hands it the payload as the record type it takes. Codes without a case go on to the common table
// on the game channel and are declined on the lobby channel. The handlers mostly pass the work to
// the heads-up display, the fish layer or a dialog, and they tolerate replies that come late,
// twice or for a fish already gone.
constexpr int kBigCannon = 100;  // For the new player's task.
constexpr int kWorthThatDropsTickets = 50;
constexpr int kNewSkillValue = 20000;
// On this level the player may decline to move on; elsewhere the ceiling's dialog has a single
// button.
constexpr int kLevelWithOptionalCeiling = 2;
constexpr int kPrizeFishEffectDepth = 30;
constexpr int kGoldFingerTag = 1024;

void celebrateCoins(int coins) {
    GameScoreProxy::share()->QX_flyScore(emType::Coins, coins, true);
}

}  // namespace

void SingleGame_QX_Layer::QX_onDataEvent(GameReply sub, Payload data) {
    using Self = SingleGame_QX_Layer;
    // Set by EndGame. It comes before the switch so that replies meant for the base class are
    // dropped too.
    if (m_leaving) return;
    switch (sub) {
        case GameReply::TaskFishGone: return withRecord(data, &Self::onTaskEvent);
        case GameReply::TaskNotice: return withRecord(data, &Self::onTaskNotice);
        case GameReply::CannonUnlocked: return withRecord(data, &Self::onCannonUnlocked);
        case GameReply::SkillState: return withRecord(data, &Self::onSkillStarted);
        case GameReply::SkillOver: return withRecord(data, &Self::onSkillOver);
        case GameReply::StageBackground: return withRecord(data, &Self::onStageChange);
        case GameReply::SignatureError: return onSIGNERROR();
        // The server's refusal goes straight to the offer, past the rest period that
        // runShortOfCoins keeps. openPayOffer itself sees to it that a second one is not stacked.
        case GameReply::TooFewCoins: stopForLackOfCoins(); return openPayOffer();
        case GameReply::CoinCeiling: return onCoinCeiling();
        case GameReply::NewSkillHint: return m_hud->openNewSkill();
        case GameReply::NewSkill: return withRecord(data, &Self::onNewSkill);
        // Shots, catches and cannon changes have no case above. Their handlers here are overrides
        // of the common table's, so they depend on this call.
        default: return Table_QX_Layer::QX_onDataEvent(sub, data);
    }
}

void SingleGame_QX_Layer::onShot(const CMD_S_Shot& shot) {
    // Fire power counts for the own seat alone: a shot of multiple 50 at power 2 takes 100 off the
    // own score, while the same shot from another seat takes 50 off that one.
    m_hud->addScore(shot.seat, -shot.multiple * (isOwn(shot.seat) ? g_GlobalUnits.m_firePower : 1));
    // A shot of one's own that went through may mean the coins suffice again, which ends the
    // low-coin hints.
    if (isOwn(shot.seat)) autoChangeCannon();
}

void SingleGame_QX_Layer::onCannonChanged(const CMD_S_ChangeCannon& change) {
    m_guns->QX_changeCannon(change.seat, change.multiple);
    m_guns->updateCannon();
}

void SingleGame_QX_Layer::onCatch(const CMD_S_CatchFish& caught) {
    const FishNet_QX_Sprite* net = findNet(caught.bulletId);
    // The net on screen knows the multiple it was fired with. If it has already gone, the multiple
    // in the reply stands in, but then neither the new player's task nor doubling applies.
    const auto multiple = static_cast<uint16_t>(net ? net->multiple() : caught.multiple);
    if (net && multiple >= kBigCannon && isOwn(caught.seat)) {
        NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::CatchWithBigCannon);
    }
    playDeaths(caught, multiple, net && net->doubled());
    for (const FishInfo id : listedFish(caught)) {
        // A fish may have left the layer by now; one that cannot be found drops nothing.
        if (const Fish_QX_Sprite* fish = findFish(id)) dropPrizes(caught, *fish);
    }
    // The winnings serve as the multiple too, but not below 1: 500 coins give 500, and 0 coins
    // give 1. The effect is placed at the own seat.
    if (caught.boxBomb) {
        // A multiple as large as the winnings asks for the plate that shows their number.
        m_hud->addRoundEffect(g_GlobalUnits.m_ownSeat, FishKind::Ordinary, caught.coins, std::max(caught.coins, 1),
                              false, caught.coins);
    }
    stackCoins(caught, multiple);
    if (isOwn(caught.seat) && getSkillStatus(SkillId::LockOn)) m_hud->restoreLock_QX_Fish();
}

void SingleGame_QX_Layer::deadEffect(const Kill& kill) {
    const int kind = kill.fish->specialKind();
    if (FishKind::paysRScore(kind) || kind == FishKind::RedBag) {
        Skeleton* sparkle = Skeleton::create("cjhd", "Animation4", Skeleton::Repeat::Once);
        // The position is taken here, ahead of openRedBag, which may free the fish.
        gameScene()->addAt(sparkle, kill.fish->position(), kPrizeFishEffectDepth)->setScale(0.7f);
        // Works because the animation plays once; a repeating one would have no end at which to
        // remove it.
        sparkle->removeWhenComplete();
    }
    // Returns before the common death effect, since this fish has an ending of its own.
    if (kind == FishKind::RedBag) return openRedBag(kill);
    Table_QX_Layer::deadEffect(kill);
}

// The red-bag fish pays no coins: it holds a time bag.
void SingleGame_QX_Layer::openRedBag(const Kill& kill) {
    kill.fish->SetFishDead();
    shakeForBigFish(*kill.fish);
    // Everyone sees the fish die and the screen shake, but the bag opens just for the player who
    // caught it. The fish is freed after the shake, which still reads it.
    if (!isOwn(kill.chair)) return;
    m_fish->freeObject(kill.fish);
    // Marks a small game as running while the bag is open. SetSmallGame(false) or reset lowers the
    // flag again.
    m_bPdl = true;
    openDialog<TimeBag_QX_Reward>(g_GlobalUnits.m_currentToll);
}

void SingleGame_QX_Layer::dropPrizes(const CMD_S_CatchFish& caught, const Fish_QX_Sprite& fish) {
    if (FishKind::paysRScore(fish.specialKind())) {
        Exchange_QX_Helper* exchange = Exchange_QX_Helper::share();
        // The introduction is for the own seat and the first such catch. Clearing the flag next
        // keeps a second fish from showing it again. Either way these fish return before the
        // ticket test below.
        if (!isOwn(caught.seat) || !exchange->CheckFirstGet()) return;
        exchange->SetFirstGet(false);
        exchange->setIsOpenTask(true);
        return m_hud->ShowFirstGetRB();
    }
    // Worth 50 is enough and 49 is not. The red-bag fish is ruled out whatever its worth, because
    // its prize is the bag.
    const bool dropsTickets = Server_QX_Config::sharedCfg()->bRaffle && fish.worth() >= kWorthThatDropsTickets &&
                              fish.specialKind() != FishKind::RedBag;
    if (!dropsTickets) return;
    m_hud->flyPrize(DropPrize::LotteryTicket, caught.seat, fish.position(), 0);
    // Comes on top of the ordinary ticket, so a fish that failed the test above shows neither.
    if (caught.wonSeaTicket > 0) m_hud->flyPrize(DropPrize::SeaLotteryTicket, caught.seat, fish.position(), 0);
}

void SingleGame_QX_Layer::ondropprize(const Notification& prize) {
    const auto* drop = prize.as<DropPrize>();
    // Both steps may come up empty: the notification may carry some other record, and the fish may
    // have gone. Without a fish there is no place to fly from, so nothing is shown.
    if (const Fish_QX_Sprite* fish = drop ? findFish(drop->fish) : nullptr) {
        m_hud->flyPrize(drop->kind, g_GlobalUnits.m_ownSeat, fish->position(), 0);
    }
}

void SingleGame_QX_Layer::onTaskNotice(const CMD_S_TaskNotice& notice) {
    m_hud->taskNotice(notice.kind, notice.noticeKind);
}

void SingleGame_QX_Layer::onTaskEvent(const CMD_S_TaskAppear& gone) {
    // Despite the record's name this answers TaskFishGone: it takes the fish of that kind away.
    m_fish->QX_freeFish(gone.kind, 0);
}

void SingleGame_QX_Layer::onCannonUnlocked(const CMD_C_UnlockCannon& unlocked) {
    // The list is there only while the player has it open; otherwise there is nothing to refresh.
    if (LockPass_QX_Layer* list = LockPass_QX_Layer::current()) list->LockCannon(unlocked.multiple);
}

void SingleGame_QX_Layer::onNewSkill(const CMD_C_NewSkill& skill) {
    // Place and angle come from the record, of the type that QX_userNewSkill sends. The value is
    // the fixed 20000.
    m_newSkills->createSkill({skill.x, skill.y}, skill.angle, kNewSkillValue);
}

void SingleGame_QX_Layer::onCoinCeiling() {
    const int level = g_GlobalUnits.m_currentToll;
    const ThroughTaskInfo* info = ThroughTask_QX_Helper::share()->getThroughTaskInfo(level);
    // The ceiling can be reported again while its dialog is still up. Any open pop dialog makes
    // this reply pass, as does a level without task information.
    if (!info || Pop_QX_Dialog::isHavePopDialog()) return;
    RemovePopDialog(false);
    const auto moveOn = [this] { QX_DialogConfirm(); };
    if (level == kLevelWithOptionalCeiling) {
        Pop_QX_Dialog::createOkAndCancel(this, FileString::format(StringId::kCoinCeilingChoice, info->MaxScore),
                                         moveOn);
    } else {
        Pop_QX_Dialog::createOk(this, FileString::format(StringId::kCoinCeiling, info->MaxScore), moveOn);
    }
}

// One broken signature is reported by every check that meets it.
void SingleGame_QX_Layer::onSIGNERROR() {
    // The reference is weak, so it turns null when the box is destroyed. The parent test covers a
    // box that was closed but is still held somewhere; then a new one may open.
    if (m_signatureBox && m_signatureBox->parent()) return;
    m_signatureBox =
        Pop_QX_Dialog::createOk(this, FileString::getStringByID(StringId::kDataDamaged), [this] { EndGame(); });
}

bool SingleGame_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    using Self = SingleGame_QX_Layer;
    // Lobby replies can arrive while the table is not on screen or before its display exists. Most
    // handlers use m_hud unchecked, so this test protects them all.
    if (!isRunning() || !m_hud) return false;
    // Needed by FreeCoins alone. It is null when the payload is not such a record, and the amount
    // then counts as 0.
    const auto* amount = data.as<AmountRecord>();
    switch (sub) {
        case LobbyReply::LevelTask: withRecord(data, &Self::onLevelTask); return true;
        case LobbyReply::LevelTaskDone: m_hud->FinishTollTask(); return true;
        case LobbyReply::DailyTask: withRecord(data, &Self::onDailyTask); return true;
        case LobbyReply::TaskFishCaught: withRecord(data, &Self::onTaskFishCaught); return true;
        case LobbyReply::Relief: withRecord(data, &Self::onRelief); return true;
        case LobbyReply::DailyTaskPartDone: withRecord(data, &Self::onDailyTaskPartDone); return true;
        case LobbyReply::TimedTask: withRecord(data, &Self::onTimedTask); return true;
        case LobbyReply::TimedTaskDone: withRecord(data, &Self::onTimedTaskDone); return true;
        case LobbyReply::Purse: withRecord(data, &Self::onPurse); return true;
        case LobbyReply::WishPrize: withRecord(data, &Self::onWishPrize); return true;
        case LobbyReply::FreeCoins: celebrateCoins(amount ? amount->amount : 0); return true;
        // This case and the next two act here and still return false, so the reply is not claimed
        // and other receivers may use it.
        case LobbyReply::VipReward: QX_UpdateFreeFlag(); return false;
        case LobbyReply::GoldFingerReady: openGoldFinger(); return false;
        case LobbyReply::ScratchReady: withRecord(data, &Self::openScratchCard); return false;
        default: return false;
    }
}

void SingleGame_QX_Layer::onLevelTask(const LevelTaskNotice& task) {
    // A notice for a level the player has since left must not overwrite the current level's task.
    // onDailyTask keeps the same rule.
    if (task.level != g_GlobalUnits.m_currentToll) return;
    m_hud->UpdateTollTask(recordText(task.framePrefix), recordText(task.animationName), task.target, task.caught);
}

void SingleGame_QX_Layer::onDailyTask(const DailyTaskNotice& task) {
    if (task.level != g_GlobalUnits.m_currentToll) return;
    m_hud->UpdateEveryDayTask(task.parts, task.boxCoins, task.boxPearls, task.forThisLevel, task.boxReceived);
}

// The pearls that the part has paid.
void SingleGame_QX_Layer::onDailyTaskPartDone(const DailyTaskPartNotice& done) {
    GameScoreProxy::share()->QX_flyScore(emType::Pearls, done.part.pearlReward, true);
}

void SingleGame_QX_Layer::onTimedTask(const OneTaskInfo& task) {
    m_hud->UpdateTimeTaskInfo(task);
}

void SingleGame_QX_Layer::onTimedTaskDone(const OneTaskInfo& task) {
    m_hud->FinishTimeTask(task);
}

void SingleGame_QX_Layer::onTaskFishCaught(const TaskFishCaughtNotice& fish) {
    m_fish->taskFinish(fish.kind, fish.mainId, fish.memberIndex);
}

void SingleGame_QX_Layer::onRelief(const ReliefReply& relief) {
    // No coins means there is nothing to fly, so the server's message is shown in their place.
    if (relief.coins == 0) return alertMessage(relief.message);
    celebrateCoins(relief.coins);
}

void SingleGame_QX_Layer::onPurse(const PurseReply& purse) {
    GetSeaPrize_QX_Layer::open({{kPrizeCoins0, purse.coins}})->SetAutoGet(true);
    m_hud->FnishMorrowPursePrize();
}

void SingleGame_QX_Layer::onWishPrize(const PrizeRecord& prize) {
    // Other kinds of prize get no coin effect here.
    if (prize.type == kPrizeCoins0) celebrateCoins(prize.count);
}

void SingleGame_QX_Layer::openGoldFinger() {
    // The tag lasts as long as the wheel is open, so a repeated reply does not open a second one.
    if (gameScene()->childByTag(kGoldFingerTag)) return;
    openDialog<GoldFinger_QX_ZhuanPan>()->setTag(kGoldFingerTag);
}

void SingleGame_QX_Layer::openScratchCard(const AmountRecord& prize) {
    openDialog<Scratch_QX_Dialog>(prize.amount);
    // Firing would otherwise go on, and cost coins, behind the card. The cannon and the button on
    // the display are separate and both have to be switched off.
    m_guns->stopauto();
    m_hud->UpdateAutoFire(false);
}
