// The board of the day's three catch tasks, opened from the table. Finished rows shake and drop off; once all three
// are finished the golden box slides in and bursts open with the reward for the day. It only shows: the table books
// what the tasks pay.
#pragma once

#include <span>

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

struct OneTaskInfo;

namespace engine {
class Sprite;
}

class EveryTask_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    static constexpr int kRows = 3;

    static EveryTask_QX_Layer* create() { return engine::make<EveryTask_QX_Layer>(); }

    void onEnter() override;

    // The rows, and the box's coins and pearls. Call it once the board has entered.
    void UpdateEveryTask(std::span<const OneTaskInfo, kRows> rows, int first, int second);

private:
    void fillRow(int row, const OneTaskInfo& task);
    void BoardShakeMove(int row, int order);
    void TaskFinishAni();
    void OpenGoldBox();

    int m_iRewardFirst = 0;
    int m_iRewardSecond = 0;
    // The burst open box and its light, hidden until it opens. Children of the box's panel.
    engine::Sprite* m_light = nullptr;
    engine::Sprite* m_openBox = nullptr;
};
