// The live simulation of one table: its fish, schools and bullets, and the stage machine that feeds it.
// It tells the table through a fish callback and a data sink. The game server adds the rules on top.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lobby/Payload.h"
#include "server/protocol/MessageIds.h"
#include "server/sim/FishToll_QX_Gate.h"
#include "server/sim/Fish_QX_Base.h"
#include "server/sim/Fish_QX_Group.h"
#include "server/sim/RecordPool.h"
#include "server/sim/ServerTimer.h"

class DataSink;
class Fish_QX_Callback;

namespace FishSpace {

// A bullet in flight, known by its seat and its id.
struct LiveShot {
    uint16_t seat = 0;
    uint16_t bulletId = 0;
    uint16_t multiple = 0;
    bool doubled = false;
};

class Fishes_QX_Manage : public ServerTimer {
public:
    static constexpr int kMaxDelay = 1000;

    Fishes_QX_Manage() = default;
    Fishes_QX_Manage(const Fishes_QX_Manage&) = delete;
    ~Fishes_QX_Manage() override;

    void OnTimerEvent(int, int) override {}

    // The outlets; either may be null. One that goes away unbinds itself.
    void Init(Fish_QX_Callback* callback, DataSink* sink);
    void Unbind(const Fish_QX_Callback* callback);
    void Unbind(const DataSink* sink);
    DataSink* dataSink() const { return m_dataSink; }
    void QX_sendData(GameReply sub, Payload record = {});
    // Straight to the table, whether replies are held or not.
    void deliverData(GameReply sub, Payload record);
    void SendTollGateInfoToClient(bool preparing, int background);

    // Makes the stage machine unless there is one.
    void createTollGate();
    // Null before createTollGate() and after releaseAll().
    FishToll_QX_Gate* getTollGate() const { return m_tollGate.get(); }
    // Clears the table and starts the level's first stage; a batch or formation id of 0 is drawn at random.
    void startLevel(int level, int swatchId = 0, int lineupId = 0, int startTick = 0);
    // One step of the timers and, unless frozen, of the fish, the stage and the special fish.
    // `pending` is the number of steps that still wait in this frame.
    void Update(int pending, bool freeze);
    // Erases every fish and school; the shots stay.
    void ClearAllElement();
    // Forgets everything, the stage machine included, without telling the table.
    void releaseAll();

    // Launches what the stage has due: a formation's frames when scripted, else the batch's entries.
    void CreateFish(bool scripted, const std::vector<ScriptFrame>& frames, const std::vector<FishInSwatch>& batch,
                    int delay);
    // Announces a fish, which may be null, to the table.
    void CreateFish(Fish_QX_Base* fish, int delay, bool scripted = false);
    int AddNowTollGateFishMaxID();
    // Null when the fish cannot swim. Only the member of a school is announced at once.
    Fish_QX_Base* AddTrackFish(const FishSetup& setup);
    // Null also when the main id is taken.
    Fish_QX_Base* CreateSingleTrackFish(const FishSetup& setup);
    Fish_QX_Group* CreatFish_QX_Group(int scriptId, int trackId, int groupId, int startStep = 0);
    void EraseFishFromVC(Fish_QX_Base* fish);

    // Killed fish stay in the list until the next step.
    const std::vector<Fish_QX_Base*>& getVCFish() const { return m_fish.live(); }
    Fish_QX_Base* GetFishInfo(int mainId, int memberIndex) const;
    size_t groupCount() const { return m_groups.live().size(); }
    // What the all-screen bomb and the same-kind bomb would kill.
    int GetAllFishScore() const;
    int GetSameBombScore(int fishType) const;
    static bool isRScore(int kind) { return FishKind::paysRScore(kind); }

    // Null when the seat has a bullet of this id in flight.
    LiveShot* AddShot(uint16_t seat, uint16_t bulletId, uint16_t multiple, bool doubled);
    LiveShot* GetShotInfo(uint16_t seat, uint16_t bulletId) const;
    void RemoveShot(uint16_t seat, uint16_t bulletId, bool wholeSeat = false);
    const std::vector<LiveShot*>& liveShots() const { return m_shots.live(); }
    // 1 to 249, round and round.
    uint8_t GetShotMainID();

protected:
    // Whether the reply is kept for later instead of going to the table now (a claim's, until it has landed).
    virtual bool holdsReply(GameReply, Payload) { return false; }

private:
    void stepFish();
    void stepGroups(int pending);
    void launchBatchEntry(const FishInSwatch& entry, int delay);
    void JudgeIfNeedEraseFish_QX_Group(int groupId, int memberIndex);
    Fish_QX_Group* findGroup(int groupId) const;

    std::unique_ptr<FishToll_QX_Gate> m_tollGate;
    RecordPool<Fish_QX_Base> m_fish;
    RecordPool<LiveShot> m_shots;
    RecordPool<Fish_QX_Group> m_groups;
    uint8_t m_shotCounter = 0;
    bool m_formationRunning = false;
    Fish_QX_Callback* m_fishCallback = nullptr;
    DataSink* m_dataSink = nullptr;
};

}  // namespace FishSpace
