// The special fish of a level ("toll%d_task.ini"), which come on timers of their own: the boss, the bombs,
// the lightning, the sets that die together and the prize fish. It also says what killing one is worth.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "server/sim/FishKind.h"
#include "server/sim/SingleFishInfo.h"

struct Fish_QX_TaskInfo {
    static constexpr size_t kMaxFishTypes = 20;

    int kind = 0;
    int time = 0;                // Seconds between the chances to appear.
    int rate = 0;                // Percent, at each chance.
    std::vector<int> fishTypes;  // The ordinary types that can take on this kind.
    int appearMs = 0;
    int noticeMs = 0;
};

namespace FishSpace {

class Fish_QX_Base;
class Fishes_QX_Manage;

class Fish_QX_Task {
public:
    static constexpr int kNoFishType = -1;

    static Fish_QX_Task* share();
    Fish_QX_Task() { loadFinishTaskCount(); }

    void readConfig(int level);
    // Null for a kind that the level does not have; good until the next readConfig().
    const SingleFishInfo* getFishInfo(int kind) const;
    const Fish_QX_TaskInfo* getFish_QX_TaskInfo(int kind) const;
    const std::vector<SingleFishInfo>& fishInfos() const { return m_fishInfos; }

    // One step, which launches whatever is due on the table.
    void Update(Fishes_QX_Manage& table);
    void createTaskFish(Fishes_QX_Manage& table, int kind);
    // While the lightning runs, a new ordinary fish of one of its types is charged with it.
    void AtvTaskFish(Fish_QX_Base* fish);
    // A random type for a set or the same-kind bomb; kNoFishType for other kinds and empty lists.
    int RandTaskFish(int kind) const;

    // Counts the kill and returns its coins. For the kinds that die together, `victims` becomes all of them.
    int64_t fishDead(int kind, int multiple, std::vector<Fish_QX_Base*>& victims);
    // The joint worth of the fish that die together as this kind.
    int GetTaskScore(int kind) const;
    // Drops the fish that are no longer alive from the lightning and the sets.
    void EraseVCFish();
    // The table calls this before it reuses a fish's record.
    void forget(const Fish_QX_Base* fish);
    void ResetFish_QX_Task();

    bool isOpen(int kind) const;
    void setOpen(int kind, bool open);
    bool isFirstKill(int kind) const;
    bool DoubleAtv(uint16_t seat) const;
    void OnTimerTaskEvent(int id, int param);

private:
    struct Offset {
        int x, y;
    };

    void loadFinishTaskCount();
    void countKill(int kind);
    void stepBossNotice(Fishes_QX_Manage& table, Fish_QX_TaskInfo& task);
    void stepAppearance(Fishes_QX_Manage& table, Fish_QX_TaskInfo& task);
    void stepLightning();
    void closeLightning();
    void SendTaskBossNotice(Fishes_QX_Manage& table) const;
    void launch(Fishes_QX_Manage& table, int kind, int fishType, int trackId, std::span<const Offset> offsets);

    std::vector<SingleFishInfo> m_fishInfos;
    std::vector<Fish_QX_TaskInfo> m_tasks;
    std::array<bool, FishKind::Count> m_open{};
    std::array<int, FishKind::Count> m_killCounts{};
    std::array<bool, 4> m_doubled{};
    std::vector<Fish_QX_Base*> m_linkedFish;  // Those of the lightning and of both sets.
    std::map<int, int> m_tracksInUse;         // Track id to the steps since it was taken.
    int m_lightningMs = 0;
    bool m_bossAnnounced = false;
};

}  // namespace FishSpace
