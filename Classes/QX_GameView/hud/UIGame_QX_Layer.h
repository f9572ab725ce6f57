// The interface of a fish table: seat panels, the own cannon's controls, skills, side menus, tasks and rewards, and
// the effects that the table asks for when fish are caught. The arena interfaces derive from it: they replace
// onEnter() and keep the seat panels, the cannon wiring and the catch effects, none of which needs its layout.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "foundation/dialog/PicturesAhead.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Cannon_QX_Controller;
class Fish_QX_Callback;
class Fish_QX_Sprite;
class Gun_QX_Layer;
class Light_QX_Chain;
class Lock_QX_Fish;
class Menu_QX_Controller;
class Notice_QX_Layer;
class RewardDisplay;
class SeatPanel;
class SideMenus;
class Skill;
class Socket_QX_Sink;
class Submarine_QX_Layer;
class TaskDisplay;
class Time_QX_Countdown;
struct OneTaskInfo;
namespace engine {
class Layout;
class Sprite;
}  // namespace engine
namespace FishSpace {
class Fish_QX_Base;
}

class UIGame_QX_Layer : public BaseView_QX_Layer, public CLobbyData_QX_Sink {
public:
    // Where LevelUpFinish() flashes.
    enum LevelUpPlace { kAtLevelNumber = 1, kAtExperienceBar = 2, kAtFirstSeat = 3 };

    static constexpr int kTipTag = 300;

    // Where each seat's coins fly to, past its corner.
    static constexpr std::array<engine::Point, kSeatCount> m_GoldIconPoint{{{offLeft(128), offBottom(-130)},
                                                                            {offRight(-128), offBottom(-130)},
                                                                            {offRight(-128), offTop(130)},
                                                                            {offLeft(128), offTop(130)}}};

    static UIGame_QX_Layer* create(GameScene* scene) { return engine::make<UIGame_QX_Layer>(scene); }
    // The interface on the running scene, or null.
    static UIGame_QX_Layer* current();
    // What building the interface looks up the first time it is met, its layout's and the seats' files, pictures and
    // letters, done now: for the table's loading, so that its first frame only builds it.
    static void lookUpAhead();
    explicit UIGame_QX_Layer(GameScene* scene);
    ~UIGame_QX_Layer() override;

    // Before it enters. An arena has no submarines.
    void initInterface(Fish_QX_Callback* callback, Socket_QX_Sink* sink, Gun_QX_Layer* guns,
                       Submarine_QX_Layer* submarines);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    // Every button ends here, with its tag (HudTag.h).
    void QX_callbackBt(int tag) override;
    using BaseView_QX_Layer::QX_callbackBt;
    // Answers the offer to become a VIP.
    void QX_DialogConfirm() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

    // Seats. What is no seat is ignored.
    void drawScore(uint16_t seat);
    void removeScore(uint16_t seat);
    void updateVip(uint16_t seat);
    void updateMedal(uint16_t seat);
    void onUpdateServerScore(const Notification& seat);
    virtual void QX_drawGun(uint16_t seat);
    // A simulated player sits down, or leaves.
    virtual void comeIn(uint16_t seat);
    virtual void exitGame(uint16_t seat);
    static engine::Point GetBasePoint(uint16_t seat);
    // So far from the seat's cannon, towards the middle of the table.
    static engine::Point inFrontOf(uint16_t seat, float distance);
    // Whether the point lies on the seat's cannon.
    bool CheckTouchGun(uint16_t seat, engine::Point point) const;
    void drawLevel();
    void DrawVipLevel();
    virtual void LevelUpFinish(int place);
    static void setBottom(engine::Sprite* sprite, int offset, bool centre);

    // Catches. addScore() is for the counters of open dialogs; the seat panels follow the server by themselves.
    void addScore(uint16_t seat, int64_t delta);
    void addScoreNum(uint16_t seat, engine::Point point, int worth, bool doubled, int64_t value);
    void addGold_QX_Superposition(uint16_t seat, int coins, int value, float dx = 0, float dy = 0);
    void AddBaoJiEffect(engine::Point point, bool critical);
    void AddGood_QX_Effect(int amount, int kind);
    // `jointScore` is shown for a special kind of fish, `score` for an ordinary one.
    void addRoundEffect(uint16_t seat, int specialKind, int score, int multiple, bool doubled, int jointScore);
    // The prize is a DropPrize. A count of 0 is not written.
    void flyPrize(int prize, uint16_t seat, engine::Point from, int count = 0);
    void QX_flyCoin(uint16_t seat, engine::Point from, int iconType, int coins);
    // Shows the sea-lottery score every three seconds from now on.
    void TestSeaScore();

    // The cannon. Without a forced multiple it goes one step up or down.
    void QX_changeCannon(uint16_t seat, bool up, uint16_t forcedMultiple = 0);
    void changeMulity(bool toMaximum);
    void onChangeCannon(int skin);
    void selectQuick(int speed);
    void selectPower(int power);
    void UpdateAutoFire(bool on);
    void SetAutoFire(bool on) { m_autoFire = on; }
    bool isAutoFire() const { return m_autoFire; }
    // Whether a golden cannon has frozen the own one.
    void SetJinPao(bool frozen);
    bool GetJinPao() const { return m_frozen; }
    // Whether a wheel or another dialog holds the fire.
    bool GetDaZhuanPan() const { return m_fireHeld; }
    void PlayVipFunctionAni(bool open);
    Cannon_QX_Controller* cannonController() const { return m_cannonController.get(); }
    void ShowLockPass_QX_Layer();
    virtual void LockCannonConfirm();
    virtual void LockCannonCancel();
    virtual void CloseLockLayer() {}
    void addTip(engine::Point point, const std::string& text);

    // The lock-on, and the light chains.
    Lock_QX_Fish* getLock_QX_Fish() const { return m_lockOn; }
    Fish_QX_Sprite* getLock_QX_Fish_QX_Sprite() const;
    uint16_t getLockChairID() const;
    void lock_QX_Fish(Fish_QX_Sprite* fish);
    void lockRelease();
    void restoreLock_QX_Fish();
    void StartlockAni();
    void dragFish(Fish_QX_Sprite* fish);
    bool checkLightFish(const FishSpace::Fish_QX_Base* fish) const;
    // The fish has left play.
    void freeFish_QX_Callback(const FishSpace::Fish_QX_Base* fish);

    // Skills and props. getSkill() is null for a skill without a button.
    Skill* getSkill(int skill) const;
    void skillStart(int skill);
    void skillTimeup(int skill);
    void QX_UpdateFreeFlag();
    // Shakes the interface, as the freezing bomb lands.
    void fixBombDown();
    static void fixBombCenter(Node* node);
    static void playFreezeEffect();
    void BoxBombAni(int grade);
    // The grades of the torpedoes that are launched but have not gone off; they will not go off any more.
    std::vector<int> takeFlyingTorpedoes() { return std::exchange(m_flyingTorpedoes, {}); }
    void useNewPropSkill(int grade);
    void openNewSkill();

    // Tasks and banners.
    void UpdateTollTask(std::string_view picture, std::string_view animation, int target, int progress);
    void FinishTollTask();
    void UpdateEveryDayTask(std::span<const OneTaskInfo, 3> parts, int boxCoins, int boxPearls, bool show, bool hide);
    void ShowEveryDayInfo();
    void UpdateTimeTaskInfo(const OneTaskInfo& task);
    void FinishTimeTask(const OneTaskInfo& task);
    void PlayFrutionPrizeAni(bool show);
    void taskNotice(int kind, int seconds);
    void tideNotice();
    void specialNotice();
    Notice_QX_Layer* createNotice();
    Time_QX_Countdown* createTime();

    // Rewards. The times are the seconds to the next time bag, and to the relief coins.
    int GetRewardTime() const;
    // A time bag has been taken.
    void CloseTimeRewardLayer();
    void FnishMorrowPursePrize();
    void SetFreeTime(int seconds);
    int GetFreeTime() const;
    // Shows the relief coins above the own cannon. Unless they are ready, it counts down to them by itself.
    void ShowFreeTimeInfo(bool ready);
    bool CheckOpenFreeTime() const;
    void ShowFirstGetRB();
    void PayCallback(int code, const std::string& text);

    // The drop-down menu, for an interface that has one; ClickMenuBtn() only opens it.
    void ClickMenuBtn();
    void gotoScene(uint16_t level);
    virtual void GotoSceneConfirm();

protected:
    static uint16_t ownSeat();
    static bool isOwn(uint16_t seat) { return seat == ownSeat(); }
    // Makes the lock-on and the chooser of multiples.
    void addCannonHelpers();
    // The platform under a seat's cannon, which is also its touch box.
    void drawFace(uint16_t seat, int skin);
    // Reports a milestone of real play, if it is due.
    static void reportTruePlay(int milestone);

    Fish_QX_Callback* m_callback = nullptr;
    Socket_QX_Sink* m_sink = nullptr;
    Gun_QX_Layer* m_guns = nullptr;
    std::unique_ptr<Menu_QX_Controller> m_menuController;

private:
    struct ChainedFish {
        engine::WeakRef<Fish_QX_Sprite> fish;
        engine::WeakRef<Light_QX_Chain> chain;
    };

    bool DrawUILayer();
    void observeEvents();
    void greetPlayer();
    void ShowDailyLand_QX_Layer();
    void onExitGameConfirm();

    SeatPanel* seatPanel(uint16_t seat) const;
    void drawOwnCannon();
    void showSeatCard(uint16_t seat);
    void flashLevelUp(engine::Point point, float delay, std::function<void()> onEnd = {});

    void removeGold();
    void placeWaitingColumns();
    void placeColumnsAfterStep();
    void landRScorePrize();
    // Where a catch's number can stand near the point, clear of those that still show; the ones in its way at the
    // last try end now.
    engine::Point placeCatchFigure(engine::Node* figure, engine::Point point);
    // What the coin columns keep out of: the own seat's panel, the side panels and buttons beside the row, and the
    // big catches' plates at their settled size.
    std::vector<engine::Rect> columnKeepOut();
    void playBigCatchSound(bool small);
    void allowPlaySound() { m_bigCatchSoundAllowed = true; }

    void UpdatePlayGunStatusAni();
    void PlayGunStatusAni(int barrelIndex, int skin);
    void startAutoFire();
    void onAutoFire(const Notification& held);
    void showAutoFireButton();
    void showPowerBtn(bool open);
    Fish_QX_Sprite* lockFishAt(engine::Point point);

    void addSkillButtons();
    void aimGoldenCannon(uint16_t seat);
    void BoxBombAniFinish(int grade);

    bool onCannonButton(int tag);
    bool onMenuButton(int tag);
    bool onRewardButton(int tag);
    void onDialogButton(int tag);
    void openActivities(int activity);
    void openLottery();
    void openVipDialog();
    void takeTimeBag();
    void takePurse();
    void toggleMenu();
    void toggleSidePanel();

    Submarine_QX_Layer* m_submarines = nullptr;
    Lock_QX_Fish* m_lockOn = nullptr;
    std::unique_ptr<Cannon_QX_Controller> m_cannonController;
    std::array<SeatPanel*, kSeatCount> m_seatPanels{};
    std::vector<ChainedFish> m_chainedFish;
    std::vector<int> m_flyingTorpedoes;  // Their grades.

    // These four are null in an arena.
    engine::Layout* m_layout = nullptr;
    SideMenus* m_menus = nullptr;
    TaskDisplay* m_tasks = nullptr;
    RewardDisplay* m_rewards = nullptr;

    int m_skin;
    int m_lockedMainId = 0;  // The fish that a touch last locked.
    int m_lockedMemberIndex = 0;
    uint16_t m_pendingLevel = 0;
    bool m_cannonDrawn;  // False until the skin's entrance has played.
    bool m_fanOpen = false;
    int m_rScorePrizesFlying = 0;
    bool m_autoFire = false;
    bool m_frozen = false;
    bool m_fireHeld = false;
    bool m_bigCatchSoundAllowed = true;
    bool m_menuOpen = true;
    bool m_menuEnabled = true;
    bool m_sidePanelIn = true;

    // Coin columns whose place in the row lies under the time-bag button, until the row has moved on.
    struct WaitingColumn {
        uint16_t seat;
        int coins;
        int value;
        engine::Point offset;
    };
    std::deque<WaitingColumn> m_waitingColumns;
    struct CatchFigure {
        engine::WeakRef<engine::Node> node;
        engine::Rect way;  // What it covers, from where it pops to where it fades.
    };
    std::vector<CatchFigure> m_catchFigures;  // The numbers over caught fish that still show.
    bool m_columnsStepping = false;
    PicturesAhead m_activitiesAhead;  // The activities' own pictures, before they open by themselves.
};
