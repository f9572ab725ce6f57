// Four daily tasks around the second arena mode, each with a prize. They count whether or not the activity is open.
#pragma once

#include <array>

#include "activity/common/ActivityModel.h"
#include "activity/common/Tiers.h"
#include "lobby/prize/PrizeType.h"

enum MatchTask : int {
    kMatchTaskPlay = 0,
    kMatchTaskBomb = 1,
    kMatchTaskScore = 2,
    kMatchTaskQuickPay = 3,
};

class Activity_QX_Match_New_QX_Helper : public ActivityModel {
public:
    static constexpr int kTasks = 4;

    static Activity_QX_Match_New_QX_Helper* share();
    Activity_QX_Match_New_QX_Helper();

    bool QX_CheckActiveInit() override;

    void updateTaskInfo(int task, int64_t amount);
    void getTaskCount(int task, int& progress, int& target) const;
    // A TierStatus.
    int GetTaskInfo(int task) const { return rowOr(m_iTaskGetInfo, task, kTierPending); }

    // Marks the prize of a finished task as taken; false for any other task.
    bool QX_getPrize(int task);
    SeaPrizeInfo getTaskPrizeInfo(int task) const;

    bool QX_IsGetActiveTaskPrize() override { return anyClaimable(m_iTaskGetInfo); }

private:
    void describe(SaveFields& f) override;

    std::array<int, kTasks> m_iTaskGetInfo{};
    std::array<int, kTasks> m_iTaskInfo{};
    uint32_t m_lDateInfo = 0;
};
