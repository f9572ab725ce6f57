// Counts the seconds of play, in steps of ten, and keeps the time of the first run.
#pragma once

#include <string>

#include "model/save/SavedModel.h"

class TimeStatistics_QX_Helper : public SavedModel {
public:
    static TimeStatistics_QX_Helper* share();
    TimeStatistics_QX_Helper();

    const std::string& getRegisteredTime() const { return m_strRegisteredTime; }

    int m_iTime = 0;

private:
    void describe(SaveFields& f) override;
    void OnVexosSchedulerTimer();

    std::string m_strRegisteredTime;
};
