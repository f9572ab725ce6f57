// The daily fish tasks: one for each level about the player's room, of three parts and a box for finishing them all.
// It draws them when a server day begins and announces them as LobbyReply::DailyTask.
#pragma once

#include <vector>

#include "foundation/lobby/LobbyServer_QX_Helper.h"
#include "model/save/SavedModel.h"
#include "model/task/TaskFish.h"
#include "server/protocol/LobbyRecords.h"

struct EveryDayTaskInfo {
    int64_t dwTime = 0;  // When it was drawn.
    int32_t iToll = 0;
    std::array<OneTaskInfo, kTaskTierCount> taskInfo{};
    bool bReceive = false;  // This and the rest are the box's.
    int32_t iScore = 0;
    int32_t iDiamond = 0;
    int32_t iFinishCount = 0;

    void describe(SaveFields& f);
};

class EveryDayTask_QX_Helper : public SavedModel, public LobbyServer_QX_Helper {
public:
    static EveryDayTask_QX_Helper* share();
    EveryDayTask_QX_Helper();

    // Starts the check for a new day, once a second.
    using SavedModel::init;
    void init(int roomLevel);
    void QX_updateTime(float = 0);

    void sendTaskInfo() const;

    // The part that this fish has finished, or kTaskFishCounted or kTaskFishRefused.
    int addFish(int level, int fishType);

    // Null when there is none.
    EveryDayTaskInfo* findTask(int level);
    const OneTaskInfo* getOneTaskInfo(int level, int part);

    // Opens the box of a finished task, once. The caller pays.
    bool receiveBoxTask(int level, int& coins, int& pearls);

private:
    void describe(SaveFields& f) override;
    void drawTasks();

    std::vector<EveryDayTaskInfo> m_tasks;
    int m_roomLevel = 0;
    bool m_sendPending = true;
};
