// The single-player table: the five rooms and the levels of the ladder. To the common table it adds skills, bombs,
// submarines, the tide, the tasks' notices, and the offers to a player who has run out of coins.
#pragma once

#include "QX_GameView/table/Table_QX_Layer.h"
#include "server/protocol/LobbyRecords.h"

class GoldenCannon;
class NewSkill_QX_Layer;
class Skill_QX_Sprite;
class Tide_QX_Layer;

class SingleGame_QX_Layer : public Table_QX_Layer {
public:
    static SingleGame_QX_Layer* create(GameScene* scene) { return engine::make<SingleGame_QX_Layer>(scene); }
    // Null on any other screen.
    static SingleGame_QX_Layer* current() { return dynamic_cast<SingleGame_QX_Layer*>(Table_QX_Layer::current()); }
    explicit SingleGame_QX_Layer(GameScene* scene);
    ~SingleGame_QX_Layer() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override { backLobby(); }

    // Asks before leaving.
    void backLobby() override;
    // Leaves for the level map or the plaza, whichever the level belongs to.
    void ExitToll();
    // Moves on to the next level, for a player who has outgrown this one.
    void QX_DialogConfirm() override;
    void EndGame();

    // For dialogs.
    void ShowTimePay();
    void ShowHelpLayer();
    // Turns the own cannon down to the level's lowest multiple.
    void AutoLowConnon();
    // Starts the countdown to the next relief coins, unless it is running. It unschedules itself.
    void UpdateShowQuickPay_QX_Layer();
    void SetSmallGame(bool on) override;
    void SendMaryEnd() override { SetSmallGame(false); }

    // Each of these goes on by itself once it has been called; a table starts none of them on its own.
    void updateCheckNet();
    void IOSReview();
    void NoGoldHint();

    bool SendLockCannon(uint16_t cannon, int pearlCost, uint8_t neededLevel, int scoreCost) override;
    void SendFreeLockCannon(uint16_t cannon) override;
    bool SendSkill(uint16_t chair, uint16_t targetChair, uint8_t skill, int value) override;
    void SendShare(uint8_t kind) override;
    void QX_UpdateScore(uint16_t chair, bool rollScore, bool rollPearls, int value) override;
    void QX_UpdateFreeFlag() override;
    void lock_QX_Fish() override;

    void QX_createFish(FishSpace::Fish_QX_Base* fish, bool scripted) override;
    void QX_startTimer(uint16_t chair) override;
    void QX_userNewSkill(engine::Point from, float angle, int multiple) override;
    Fish_QX_Sprite* findLock_QX_Fish(engine::Point point) override;
    Fish_QX_Sprite* findLock_QX_Fish(int mainId, int memberIndex) override;
    void QX_flyCoin(uint16_t chair, engine::Point from, int iconType, int coins) override;
    void QX_flyOver(uint16_t chair, int coins) override;
    void tideOver() override;
    void QX_playerExit(uint16_t chair) override;
    void QX_SendGetMorrowPurseScore() override;
    void QX_SendGetFreeScoreScore() override;

    void QX_onDataEvent(GameReply sub, Payload data) override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    // Set-up.
    UIGame_QX_Layer* createUILayer() override;
    void addSkillLayers();
    void observeEvents();
    void reset();
    void UpdateShowTimeTask();

    // Shots, and running dry.
    bool mayFire(uint16_t chair) override;
    void endCannonLoan();
    void runShortOfCoins();
    void stopForLackOfCoins();
    void openPayOffer();
    void openPayOfferWhenShort();
    void delayShowQuick() { m_payOfferResting = false; }
    void autoChangeCannon();

    // Collisions.
    void freeObject() override;
    void collision(float seconds) override;
    void checkSubmarine(const Node& probe);
    void checkSkill(Skill_QX_Sprite& missile);

    // Replies.
    void onCatch(const CMD_S_CatchFish& caught) override;
    void onShot(const CMD_S_Shot& shot) override;
    void onCannonChanged(const CMD_S_ChangeCannon& change) override;
    void deadEffect(const Kill& kill) override;
    bool showsCoinsOf(uint16_t chair) const override { return isOwn(chair); }
    void openRedBag(const Kill& kill);
    void dropPrizes(const CMD_S_CatchFish& caught, const Fish_QX_Sprite& fish);
    void onTaskNotice(const CMD_S_TaskNotice& notice);
    void onTaskEvent(const CMD_S_TaskAppear& gone);
    void onCannonUnlocked(const CMD_C_UnlockCannon& unlocked);
    void onNewSkill(const CMD_C_NewSkill& skill);
    void onCoinCeiling();
    void onSIGNERROR();
    void ondropprize(const Notification& prize);

    // Lobby replies.
    void onLevelTask(const LevelTaskNotice& task);
    void onDailyTask(const DailyTaskNotice& task);
    void onDailyTaskPartDone(const DailyTaskPartNotice& done);
    void onRelief(const ReliefReply& relief);
    void onPurse(const PurseReply& purse);
    void onTimedTask(const OneTaskInfo& task);
    void onTimedTaskDone(const OneTaskInfo& task);
    void onTaskFishCaught(const TaskFishCaughtNotice& fish);
    void onWishPrize(const PrizeRecord& prize);
    void openGoldFinger();
    void openScratchCard(const AmountRecord& prize);

    // Skills, bombs and the tide.
    void onSkillStarted(const CMD_S_Skill& skill);
    void onSkillOver(const CMD_S_SkillOver& over);
    void StartSkillStop();
    void StartSkillBaoZou();
    void holdFish(bool held);
    void updateCheckLock();
    void onhuojianFinish(int grade);
    void explodePendingBombs();
    void settleBeforeLeaving() override;
    void flyRScore(int count);
    void onStageChange(const CMD_S_StageBackground& stage);
    void TidePrep(int background);
    void TideCome();

    NewSkill_QX_Layer* m_newSkills = nullptr;
    Submarine_QX_Layer* m_submarines = nullptr;
    GoldenCannon* m_goldenCannon = nullptr;
    engine::WeakRef<Tide_QX_Layer> m_tide;
    engine::WeakRef<Node> m_frost;
    engine::WeakRef<Node> m_rageGlow;
    engine::WeakRef<Node> m_signatureBox;
    std::vector<int> m_pendingBombs;  // Their grades.
    float m_sinceSkillCheck = 0;
    int m_noGoldHints = 0;
    bool m_tideRunning = false;
    bool m_payOfferResting = false;
    bool m_leaving = false;
};
