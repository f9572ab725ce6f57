// Rewards at fixed times of day: eleven windows from the configuration, each claimed once a day.
// A time of day is written as hours x 100 + minutes, a date as year x 10000 + month x 100 + day.
#pragma once

#include <array>

#include "model/save/SavedModel.h"

enum class TimeRewardStatus { Claimable = 1, Claimed, Missed, Later, NoServerTime };

class TimeReward_QX_Helper : public SavedModel {
public:
    static constexpr int kWindowCount = 11;

    static TimeReward_QX_Helper* share();
    TimeReward_QX_Helper();

    // The server's time of day and date; 0 and -1 while they are unknown.
    static int GetNowTimeH();
    static int GetNowTimeY();

    // The window that is open now; -1 when none is.
    int GetRewardInfoIndex() const;
    TimeRewardStatus GetTime_QX_Rewardstatu(int window) const;

    // Whether the window has been claimed today. For the windows of the day, it is still yesterday until 03:00.
    bool CheckSameDate(int window) const;
    void GetReward(int window);

    // Seconds until the window opens.
    static int GetRemainTime(int window);

private:
    struct Window {
        int32_t iRewardTime = 0;
        int32_t iGetTime = 0;

        void describe(SaveFields& f);
    };

    void describe(SaveFields& f) override;
    void InitTimeRewardInfo();

    std::array<Window, kWindowCount> m_windows;
};
