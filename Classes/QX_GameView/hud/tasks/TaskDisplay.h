// Shows the tasks that the server counts: the ladder's level task, the timed task, the R-score task, and the button
// for finished daily tasks. They share the top of the screen with the room's title, which gives way to them.
#pragma once

#include <array>
#include <functional>
#include <span>

#include "foundation/ui/ObservingLayer.h"
#include "server/protocol/LobbyRecords.h"

namespace engine {
class Skeleton;
}

class TaskDisplay : public ObservingLayer {
public:
    explicit TaskDisplay(Node* layout) : m_layout(layout) {}
    void onEnter() override;

    void UpdateTollTask(std::string_view picture, std::string_view animation, int target, int progress);
    void explainTollTask() const;
    void removeTollTask();

    void UpdateEveryDayTask(std::span<const OneTaskInfo, 3> parts, int boxCoins, int boxPearls, bool show);
    // Once all three parts are finished, pays the box by `pay` and opens the board when that has landed; false when
    // they are not.
    bool ShowEveryDayInfo(const std::function<void()>& pay);
    // Slides the daily-task button on or off the screen.
    void MoveTaskInfo(bool open, std::function<void()> onArrival);

    // A task that is showing already keeps its countdown.
    void UpdateTimeTaskInfo(const OneTaskInfo& task);
    void FinishTimeTask(const OneTaskInfo& task);

private:
    void onUpdateRoomNameInfo();
    bool dailyTasksFinished() const;
    void startTimeTask(int seconds);
    void UpdateTimeTaskTime();
    void endTimeTask();
    void MoveTimeTaskInfo(bool in);
    // Plays once, over a dimmed table. Null while animations are off.
    // The shade that darkens the table behind it, when there is one, is kept in `shade`.
    engine::Skeleton* announce(std::string_view skeleton, std::string_view movement, float rise, float shadeSeconds,
                               engine::WeakRef<engine::Node>* shade = nullptr);

    Node* m_layout;
    std::array<OneTaskInfo, 3> m_dailyParts{};
    int m_boxCoins = 0;
    int m_boxPearls = 0;
    int m_levelFishLeft = 0;
    int m_secondsLeft = 0;
    bool m_timeTaskRunning = false;
    bool m_boardComing = false;
};
