// The time bags: coins for staying at a table, eight times a server day, each after a wait of its own.
#pragma once

#include <optional>

#include "model/save/SavedModel.h"

enum class TimeBagStatus { NoServerTime, AllTaken, Available };

class TimeBagHelper : public SavedModel {
public:
    static constexpr int kBagsPerDay = 8;

    static TimeBagHelper* share();
    TimeBagHelper();

    TimeBagStatus QX_GetRewardStatu();

    // The wait in seconds and the coins of the next bag; 0 when all are taken.
    int QX_GetCurrentGetTime();
    int QX_GetCurrentBagScore();

    // Counts a bag as taken.
    void QX_SaveGetBagTimes();
    // Whether the next bag's wait has gone by since this run took the last one. The table counts that wait from the
    // reply, which comes after the bag is taken, so a bag that it shows ready is due; a second tap while the reply of
    // the first is on its way is not. A new run's table waits from its start.
    bool isDue();

    // The bags taken today.
    int QX_GetRemainTimes();

private:
    void describe(SaveFields& f) override;
    void renewDay();

    int32_t m_iCurrentTimes = 0;
    int64_t m_iTodayTime = 0;
    std::optional<int64_t> m_lastTakenAt;  // By the monotonic clock, in milliseconds.
};
