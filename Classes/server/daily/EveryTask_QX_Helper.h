// Small records kept beside the game server, each as one line of text among the user defaults: the wait for the day's
// next relief grant, the time spent away from each level, three daily catch tasks, and the day's share prompts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/time/Date_QX_Helper.h"

struct LowReceive {
    enum State : int32_t { Waiting, Ready, NoneLeft };
    static constexpr int64_t kUnknownStart = -1;

    int32_t number = 0;  // The grant of the day, from 1.
    int64_t start = 0;   // Server time.
    int64_t waited = 0;
    int64_t base = 0;  // When the grant was set up, for as long as its start is unknown.
    State state = Waiting;
    int64_t wait = 0;
};

struct LockSceneStatus {
    uint8_t level = 0;
    int64_t start = 0;
    int64_t secondsAway = 0;
    int64_t lastUpdate = 0;
    bool locked = false;
    bool flag = false;  // This and the value are only stored.
    uint8_t value = 0;
};

struct EveryTaskStatus {
    uint8_t level = 0;
    uint8_t fishType = 0;
    uint16_t progress = 0;
    uint16_t target = 0;
    int32_t reward = 0;
    bool done = false;
    std::string framePrefix;
    std::string sheetName;
    int32_t rotation = 0;
};

// What a daily task may ask for, from a level on.
struct EveryTaskInfo {
    int level = 0;
    int minWorth = 0;
    int maxWorth = 0;
    int minTarget = 0;
    int maxTarget = 0;
};

class EveryTask_QX_Helper : public engine::Object, public NetTimeCallback {
public:
    static constexpr int kGrantsPerDay = 10;
    using Tasks = std::array<EveryTaskStatus, 3>;

    static EveryTask_QX_Helper* share();

    // Once per process: seeds the random generator and loads the unlock tables and the configuration.
    void initCfg();
    void setBackground(bool background);
    bool getBackgound() const { return m_bBackGround; }

    // Whether the text holds exactly so many "|".
    static bool CheckSplitCount(std::string_view text, int count);

    // Relief.
    void LoadLowReceive();
    void WriteLowReceive();
    void FirstReceive(int64_t now);
    // False when the day has no grant left.
    bool NextLowReceive();
    void SynchServerTime(int64_t now);
    void receiveTimecallback(uint32_t now) override;
    int GetLowReceiveCount() const;
    const LowReceive& getLowReceive() const { return m_LowReceive; }
    static std::optional<LowReceive> CharToLowReceive(std::string_view text);
    static std::string LowReceiveToChar(const LowReceive& relief);

    // Level locks: a level locks again once the player has been away from it for the configured time.
    void LoadLocalLockScene();
    void AddLockScene(uint8_t level);
    void WriteLockScene();
    // Counts the seconds as time away from every level, and as time waited for the relief.
    void AddPassTime(int seconds);
    // The seconds since then; half a day when the clock has gone back.
    static int64_t GetPassTime(int64_t since);
    bool CheckLock(int64_t secondsAway) const;
    // Twenty records: the stored ones, then locked ones.
    std::vector<LockSceneStatus> GetLockSceneStatus() const;
    static std::optional<LockSceneStatus> CharToSceneStatus(std::string_view text);
    static std::string SceneStatusToChar(const LockSceneStatus& scene);

    // Daily tasks.
    Tasks& getTasks() { return m_TaskStatus; }
    // Draws a task from the level's fish; nothing changes when no fish fits the definition.
    static void InitTask(EveryTaskStatus& task, const EveryTaskInfo& definition, uint8_t level);
    static std::vector<EveryTaskInfo> GetMeetConditionTask(int level);
    // The level's first open task, or null.
    EveryTaskStatus* GetTollTask(uint8_t level);
    // Counts a catch and returns the task that it advanced.
    std::optional<EveryTaskStatus> CheckTaskProgress(uint8_t level, uint8_t fishType);
    void WriteEveryTask() const;
    void SynchEveryTask(int64_t now) const;
    static bool CheckTheDayReceive(int64_t now);
    static std::optional<EveryTaskStatus> CharToTask(std::string_view text);
    static std::string TaskToChar(const EveryTaskStatus& task);

    // Share prompts.
    bool CheckTodayShare();
    void SaveShared(bool success);
    bool CheckTodayShareTimes();
    void SaveTodayShareTimes();
    void SetPopShareTime();
    bool CheckPopShare();

private:
    struct LastShare {
        bool success = false;
        int64_t time = 0;
    };

    // Has the relief record saved in the next frame.
    void sendToClient();
    void takeStart(int64_t now);
    void carryOnOrStartDay(int64_t now);
    void addTimeAway(LockSceneStatus& scene, int64_t seconds) const;
    int& sharePrompts();

    bool m_bInit = false;
    bool m_bBackGround = false;
    LowReceive m_LowReceive;
    std::vector<LockSceneStatus> m_vcLockScene;
    Tasks m_TaskStatus;
    std::optional<LastShare> m_lastShare;  // This and the prompt count are read at their first use.
    std::optional<int> m_sharePrompts;
    int64_t m_lastPromptTime = 0;
};
