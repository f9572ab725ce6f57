// Entering and leaving, and the dialogs that the table opens.
#include "QX_GameView/table/SingleGame_QX_Layer.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/events/Submarine_QX_Layer.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/dialogs/ExitGame_QX_Layer.h"
#include "QX_GameView/hud/skills/NewSkill_QX_Layer.h"
#include "QX_GameView/levelmap/Toll_QX_Layer.h"
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/table/GoldenCannon.h"
#include "QX_GameView/table/ReachabilityWatch.h"
#include "QX_GameView/table/WishProgress.h"
#include "activity/review/IOS_Review_QX_Dialog.h"
#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/TouchEffect_QX_Layer.h"
#include "lobby/freegold/FreeGold_QX_Dialog.h"
#include "lobby/help/FishHelp_QX_Icon.h"
#include "lobby/plaza/Plaza_QX_Layer.h"
#include "lobby/scene/GameScene.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

// Brings the single-player table up and takes it down, and opens the dialogs that interrupt play.
// Entering builds the layers, seats the player, then starts the timers and listeners; the check of
// the level's cannon limit waits until the transition has finished. ExitToll and a lost network
// both stand the player up before they switch screens, and onExit resets what is left. Several
// dialogs look first for one already open, by tag or by child type, so that two of a kind do not
// pile up.
constexpr int kWishProgressDepth = 9;
constexpr int kNewSkillDepth = 5;
constexpr int kSubmarineDepth = 6;
constexpr int kGoldenCannonDepth = 30;
constexpr int kLeaveDialogDepth = 9000;

constexpr int kFirstRoomStatistic = 100;  // Plus the level.
constexpr int kTablePayEntrance = 2;
constexpr float kLockCheckSeconds = 0.8f;
constexpr float kReviewPromptSeconds = 300;
constexpr float kOfferWaitSeconds = 1;  // How often an offer looks again whether the one in its way has gone.
constexpr float kTimedTaskSeconds = 3;  // After the table is ready, once its greetings are under way.

// Both ends count as ladder levels. ExitToll picks its destination by this, and onEnter decides by
// it whether to ask for level tasks.
bool isLadderLevel(int level) {
    return level >= ThroughTask_QX_Helper::kFirstLadderLevel && level <= ThroughTask_QX_Helper::kLastLevel;
}

// The first two rooms have a tune of their own.
void playMusicOf(int level) {
    // Level 1 plays entry 0 and level 2 entry 1. The test keeps other levels away from the index,
    // which for level 0 would be -1.
    if (level == 1 || level == 2) return Sound_QX_Helper::share()->playBackMusic(SoundId::kTableMusic[level - 1]);
    Sound_QX_Helper::share()->changeBackMusic();
}

}  // namespace

SingleGame_QX_Layer::SingleGame_QX_Layer(GameScene* scene) : Table_QX_Layer(scene) {
    becomeActiveScreen();
}

SingleGame_QX_Layer::~SingleGame_QX_Layer() {
    // The flag is global and outlives the table, so a pause still in force here would carry over
    // to whatever comes next.
    g_GlobalUnits.m_scoreWritePaused = false;
    Wish_QX_DragonHelper::share()->InitShotCount();
}

void SingleGame_QX_Layer::onEnter() {
    // The gap between the nets at 3 and the bullets at 7 holds kNewSkillDepth, 5, and
    // kSubmarineDepth, 6. Check those constants too before moving a number here.
    constexpr Depths kDepths{.fish = 2, .nets = 3, .bullets = 7, .ripple = 8, .hud = 9, .cannons = 10, .coins = 11};
    const int level = g_GlobalUnits.m_currentToll;

    Table_QX_Layer::onEnter();
    startLevel();
    PanStatistics_QX_Helper::share()->comeRoom(kFirstRoomStatistic + level);
    // Has to come before sitDown, which is handed m_submarines: the pointer is null until this
    // call.
    addSkillLayers();
    addPlayLayers(kDepths);
    sitDown(kDepths, m_submarines);
    playMusicOf(level);
    if (isLadderLevel(level)) QX_sendLobbyData(LobbyRequest::LevelTasks);
    schedule(&SingleGame_QX_Layer::updateCheckLock, kLockCheckSeconds);
    scheduleOnce(&SingleGame_QX_Layer::IOSReview, kReviewPromptSeconds);
    observeEvents();
    PanStatistics_QX_Helper::share()->setMainID(kTablePayEntrance);
}

UIGame_QX_Layer* SingleGame_QX_Layer::createUILayer() {
    return UIGame_QX_Layer::create(gameScene());
}

void SingleGame_QX_Layer::addSkillLayers() {
    GameScene* scene = gameScene();
    m_newSkills = scene->addAt(NewSkill_QX_Layer::create(), {}, kNewSkillDepth);
    m_newSkills->setFish_QX_Callback(this);
    m_newSkills->setBasePoint(Gun_QX_Layer::GetSelfBasePoint());
    m_submarines = scene->addAt(Submarine_QX_Layer::create(), {}, kSubmarineDepth);
    // SendSkill and QX_playerExit use this pointer without a null test, so it must be set before
    // play can reach them.
    m_goldenCannon = scene->addAt(make<GoldenCannon>(this), {}, kGoldenCannonDepth);
    scene->addChild(make<WishProgress>(), kWishProgressDepth);
}

void SingleGame_QX_Layer::observeEvents() {
    observe("ClickSkillStop", [this] { m_goldenCannon->addJinPaoQuanEffect(); });
    observe("SIGNERROR", &SingleGame_QX_Layer::onSIGNERROR);
    observe("dropprize", &SingleGame_QX_Layer::ondropprize);
    observe("huojianFinish", [this](const Notification& grade) { onhuojianFinish(grade.number()); });
    observe("onSubmarineFinish", [this](const Notification& count) { flyRScore(count.number()); });
    observe("ExitToll", &SingleGame_QX_Layer::ExitToll);
}

void SingleGame_QX_Layer::onEnterTransitionDidFinish() {
    Table_QX_Layer::onEnterTransitionDidFinish();
    if (hud::inRoom()) scheduleOnce(&SingleGame_QX_Layer::UpdateShowTimeTask, kTimedTaskSeconds);
    // A level without an entry has no limit to check. Otherwise the dialog appears when the
    // level's lowest cannon is above kMaxCannonMultiple, and its button swaps the dialog for the
    // unlock list.
    const LockScene* limits = g_GlobalUnits.getTollChest(g_GlobalUnits.m_currentToll);
    if (!limits || limits->minCannon <= kMaxCannonMultiple) return;
    Pop_QX_Dialog::createOk(this, FileString::format(StringId::kCannonLocked, limits->minCannon), [this] {
        RemovePopDialog(true);
        m_hud->ShowLockPass_QX_Layer();
    });
}

void SingleGame_QX_Layer::onExit() {
    UserClass_QX_Helper::share()->stopGame();
    reset();
    Table_QX_Layer::onExit();
    Sound_QX_Helper::share()->stopBackMusic();
    Sound_QX_Helper::share()->stopAllEffects();
}

void SingleGame_QX_Layer::reset() {
    // May be the second call in a row: ExitToll and the lost-network path stand up before they
    // switch screens, and onExit then comes through here. standUp has to bear that.
    standUp();
    resetStatus();
    m_bOx = m_bPdl = m_bWish_QX_Dragon = false;
    if (QX_getCannon() > kMaxCannonMultiple) QX_setCannon(kMaxCannonMultiple);
}

void SingleGame_QX_Layer::backLobby() {
    // The tag set below marks the open dialog, so a second press of the back key does not stack
    // another one.
    if (gameScene()->childByTag(kLeaveDialogTag)) return;
    Node* dialog = openDialog<ExitGame_QX_Layer>(this, m_hud->GetRewardTime());
    dialog->setTag(kLeaveDialogTag);
    dialog->setZOrder(kLeaveDialogDepth);
    playSound(SoundId::kLeaveTable);
}

void SingleGame_QX_Layer::ExitToll() {
    // Read before standUp, so that the destination cannot depend on what standing up does to the
    // global state.
    const bool onLadder = isLadderLevel(g_GlobalUnits.m_currentToll);
    RemovePopDialog(false);
    standUp();
    if (onLadder) {
        Toll_QX_Layer::open();
    } else {
        Plaza_QX_Layer::open();
    }
}

void SingleGame_QX_Layer::QX_DialogConfirm() {
    Table_QX_Layer::QX_DialogConfirm();
    GameLoad_QX_Layer::open(g_GlobalUnits.m_currentToll + 1);
}

void SingleGame_QX_Layer::EndGame() {
    // From here on QX_onDataEvent drops every game reply, so none of them acts on a table that is
    // closing.
    m_leaving = true;
    TouchEffect_QX_Layer::EndGame();
}

void SingleGame_QX_Layer::SetSmallGame(bool on) {
    // The four flags move together, so the end of one small game clears the marks of the others as
    // well. The keypad goes off with them, which keeps the back key from opening the leave dialog
    // over a small game.
    m_bOx = m_bMary = m_bPdl = m_bWish_QX_Dragon = on;
    setKeypadEnabled(!on);
    if (getSkillStatus(SkillId::AutoFire)) m_guns->startauto();
}

void SingleGame_QX_Layer::ShowTimePay() {
    FreeGold_QX_Dialog::open();
}

void SingleGame_QX_Layer::ShowHelpLayer() {
    if (g_GlobalUnits.m_currentToll != 1) return;
    openDialog<FishHelp_QX_Icon>(this);
}

void SingleGame_QX_Layer::updateCheckNet() {
    // One watch is enough, and a repeated call keeps the failure count of the first. The watch is
    // a child of the table, so the table captured below outlives it.
    if (!childrenOfType<ReachabilityWatch>().empty()) return;
    addChild(make<ReachabilityWatch>(m_guns, [this] {
        RemovePopDialog(false);
        standUp();
        Plaza_QX_Layer::backLogin();
    }));
}

// The rooms offer timed tasks, one after another, for as long as the player stays.
void SingleGame_QX_Layer::UpdateShowTimeTask() {
    QX_sendLobbyData(LobbyRequest::StartTimedTask);
}

// One offer at a time: a result reaches every open dialog, and each would pay. It waits for a pay offer to go, too,
// which it would cover.
void SingleGame_QX_Layer::IOSReview() {
    // Returning without a new schedule ends the chain for good once the reward has been given.
    if (IOS_Review_QX_Dialog::isRewarded()) return;
    if (gameScene()->childByTag(kPayOfferTag)) return scheduleOnce(&SingleGame_QX_Layer::IOSReview, kOfferWaitSeconds);
    if (gameScene()->childrenOfType<IOS_Review_QX_Dialog>().empty()) {
        openDialog<IOS_Review_QX_Dialog>()->setZOrder(IOS_Review_QX_Dialog::kZOrder);
    }
    // Re-armed whether or not a dialog was opened. If a pay offer is in the way at 300 seconds and
    // goes at 305, the prompt follows about a second later and the next look comes 300 seconds
    // after that.
    scheduleOnce(&SingleGame_QX_Layer::IOSReview, kReviewPromptSeconds);
}
