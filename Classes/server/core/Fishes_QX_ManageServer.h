// The in-process game and lobby server: the one authority over shots, kills, balances, seats, skills and prizes.
// Every reply is delivered before the request returns. A request with an unknown id or a record of the wrong size
// is refused and changes nothing. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lobby/Payload.h"
#include "server/protocol/GameRecords.h"
#include "server/sim/Fishes_QX_Manage.h"

class Fish_QX_Contral;
class LobbyData_QX_Sink;
struct UserScoreStatus;

// The skills, as requests and replies number them.
namespace SkillId {
inline constexpr uint8_t LockOn = 1;
inline constexpr uint8_t AutoFire = 2;
inline constexpr uint8_t Rage = 3;
inline constexpr uint8_t Freeze = 4;
inline constexpr uint8_t TopCannon = 5;  // While it runs, only the highest multiple is accepted.
inline constexpr uint8_t GoldenCannon = 6;
inline constexpr uint8_t Count = 6;
}  // namespace SkillId

namespace FishSpace {

class HeldReplies;

class Fishes_QX_ManageServer : public Fishes_QX_Manage {
public:
    enum class Mode : uint8_t { Table = 0, Lobby = 1, StartUp = 3, None = 0xFF };

    // With `create` false, null until somebody has asked with true.
    static Fishes_QX_ManageServer* share(bool create = true);
    static void purge();
    Fishes_QX_ManageServer();
    ~Fishes_QX_ManageServer() override;

    // A table calls loadCfg, setMode, Init, ShowStartNextTollGateID and UserSitdown, then Update for every 25 ms
    // step, and UserLeavel at the end. The plaza only sits down and calls UpdateTimer.
    void loadCfg();
    void setMode(Mode mode) { m_mode = mode; }
    Mode getMode() const { return m_mode; }
    // Clears the table, takes the current level's lowest multiple and starts the fish of `level`.
    void ShowStartNextTollGateID(int level, bool start = true);
    void UserSitdown(uint16_t seat);
    // `pending` is the number of steps that still wait in this frame.
    void Update(int pending = 0);
    void UserLeavel();
    void OnTimerEvent(int id, int param) override;

    // The two channels. The result says whether the request was accepted.
    bool QX_OnGameNetMessage(GameRequest sub, Payload data = {}, uint16_t seat = kOwnSeat);
    bool QX_OnLobbyNetMessage(LobbyRequest sub, Payload data = {}, uint16_t seat = kOwnSeat);

    // A lobby reply is offered to the sinks from the newest to the oldest, until one takes it.
    void addDateSink(LobbyData_QX_Sink* sink);
    void removeDateSink(LobbyData_QX_Sink* sink);
    void QX_sendLobbyData(LobbyReply sub, Payload data = {});
    // The same, straight to the sinks, whether replies are held or not.
    void deliverLobbyData(LobbyReply sub, Payload data);
    // A reply that shows a prize paid in a request that is no claim (a catch's): as a claim's, it waits for a synced
    // commit of everything saved so far to land on the writer's thread, and one that cannot land shows nothing.
    void sendLobbyDataOnceLanded(LobbyReply sub, Payload data);

    // The only way to change the player's balances: checks the signature, adds, signs, saves and announces.
    // False, with nothing changed, when the signature is broken.
    bool UpdateServerScore(int64_t coins, bool notify = true, int64_t experience = 0, int pearls = 0,
                           uint16_t unlockMultiple = 0, int payMoney = 0);
    // For any seat, the simulated ones too.
    void addScore(uint16_t seat, int64_t coins);
    void QX_SetPayMoney(int total);
    // A VIP whose coins are below the day's amount, which the seat tops up once a day.
    bool isVipTopUpDue() const;
    void LevelUpReward(uint16_t fromLevel, uint16_t toLevel);
    void SendChangeScore(uint16_t seat);
    // False while score writes are paused.
    bool WriteScore();
    void LoadLocalData();
    // Whether the stored coins equal `coins`; if there are others, `coins` becomes them.
    static bool CheckFileData(int64_t& coins);

    static bool isOwnSeat(uint16_t seat);
    static UserScoreStatus* getMeScore();
    // The simulated player of seat 0 to 3, else null.
    static UserScoreStatus* getOtherUserScore(uint16_t seat);
    // The player's record for the own seat, the simulated player's for another; null for what is no seat.
    static UserScoreStatus* getSeatScore(uint16_t seat);
    static int64_t getRealScore();
    static int64_t getRealPearl();
    static int64_t getRealExpression();  // The experience.
    static uint16_t getRealCannon();
    static uint16_t getRealLockCannon() { return kMaxCannonMultiple; }
    static uint16_t GetLevel();
    static uint16_t GetVip();

    // Cannons.
    bool OnChangeCannon(uint16_t seat, uint16_t multiple);
    // The multiple that suits a balance at the current level.
    uint16_t GetInitCannon(int64_t coins) const;
    // At a table, raises the own multiple when the balance has outgrown it.
    void raiseCannonAfterGain();

    // Skills.
    bool GetSkillOpen(uint8_t skill) const;
    // The price in pearls.
    static int GetSkillScore(uint8_t skill);
    // True once per installation for each skill.
    static bool isFirstSkill(uint8_t skill);
    void SendSkillTimeup(uint8_t skill);
    void SendFixScreenTimeup();

    // Shots.
    void ShotScore(uint16_t seat, uint16_t multiple);
    void DeadScore(uint16_t seat, int64_t coins);
    int getShotCount(uint16_t seat) const;
    // Null once the fish has been killed or has left.
    Fish_QX_Base* FindFish(FishInfo fish) const;
    // The factor on a simulated seat's kill chance: the level's rate, and the seat's luck of the moment.
    float getBotRate(uint16_t seat) const;

    // Draws a new simulated player for a seat, or for all four with kOwnSeat.
    void randUserInfo(uint16_t seat);
    void SendStageState();
    // Takes the host's answers about the player's activity.
    void ActiveUserCallback(int code, const std::string& text);

private:
    struct LobbyReceiver {
        LobbyData_QX_Sink* sink;
        uint64_t serial;  // Tells a new sink from a destroyed one at the same address.
    };

    bool dispatchGameOrMatch(GameRequest sub, Payload data, uint16_t seat);
    bool dispatchGame(GameRequest sub, Payload data, uint16_t seat);
    bool dispatchLobby(LobbyRequest sub, Payload data, uint16_t seat);
    // Runs a claim's request at a table: its saves are one synced commit, handed to the writer's thread so that the
    // frame does not wait for the disk, and its replies are held until that commit has landed. A claim made within
    // another's request joins it.
    bool landClaim(const std::function<bool()>& request);
    bool holdsReply(GameReply sub, Payload record) override;

    void Reset();
    void startStandingTimers();
    void drawBotLuck(uint16_t seat);

    bool OnGameMsgGetScene(uint16_t seat);
    bool OnPlayerExit(const CMD_C_SeatLeaves& request);
    void topUpVip();
    void sendBotSeat(uint16_t seat);
    bool OnUnLockCannon(const CMD_C_UnlockCannon& request);
    bool OnFreeUnLockCannon(const CMD_C_FreeUnlockCannon& request);

    bool OnSkill(const CMD_C_Skill& request);
    void startSkill(uint8_t skill, int seconds);
    bool startDoubleTimer(uint16_t seat);

    bool QX_OnGameMsgShotReq(const CMD_C_ShotReq& request);
    bool checkOwnCoins();
    bool isMultipleAllowed(uint16_t multiple) const;
    void offerNewSkill();

    static inline Fishes_QX_ManageServer* m_pFish_QX_Manage = nullptr;

    Mode m_mode = Mode::None;
    std::array<bool, SkillId::Count> m_skillRunning{};
    bool m_frozen = false;
    uint16_t m_minCannon = 0;
    std::array<int, kSeatCount> m_botLuck{};  // -1, 0 or 1.
    std::unique_ptr<Fish_QX_Contral> m_control;
    std::vector<LobbyReceiver> m_lobbyReceivers;
    uint64_t m_nextReceiverSerial = 0;
    HeldReplies* m_heldReplies = nullptr;  // Of the claim whose request runs.
};

}  // namespace FishSpace
