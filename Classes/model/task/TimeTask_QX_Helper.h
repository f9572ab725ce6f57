// The timed task of a table: some fish of one type within three minutes, then a pause, then the next task.
// Each task is announced as LobbyReply::TimedTask. Nothing of it is saved.
#pragma once

#include "engine/core/Object.h"
#include "foundation/lobby/LobbyServer_QX_Helper.h"
#include "model/task/TaskFish.h"
#include "server/protocol/LobbyRecords.h"

class TimeTask_QX_Helper : public engine::Object, public LobbyServer_QX_Helper {
public:
    static TimeTask_QX_Helper* share();

    // Begins a task at once, whatever was going on.
    void start(int level);
    void resetTask();

    // The server calls this once a second.
    void QX_updateTime(float = 0);

    // 0 when this fish has finished the task, else kTaskFishCounted or kTaskFishRefused. The source is the kind of
    // impact that caught it (GameRecords.h).
    int addFish(int source, int fishType);

    void sendTaskInfo() const;
    const OneTaskInfo& task() const { return m_task; }
    // The level of the table that started it.
    int level() const { return m_level; }

    static int GetTaskReward(int tier, int level);

private:
    void beginPause();

    int m_level = 0;
    OneTaskInfo m_task;
    int m_pauseSeconds = 0;
};
