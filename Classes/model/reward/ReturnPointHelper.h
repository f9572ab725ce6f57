// Return points, in all and for the server day, and how fast the player taps.
#pragma once

#include "model/save/SavedModel.h"

class ReturnPointHelper : public SavedModel {
public:
    static ReturnPointHelper* share();
    ReturnPointHelper();

    int GetAllReturnPoint() const { return m_allPoints; }
    void ChangeAllReturnPoint(int points);

    int GetDayReturnPoint() const { return m_dayPoints; }
    void ChangeDayReturnPoint(int points);

    void ChangeClickNum(int clicks);
    void ChangeClickTime(int seconds);

    // Taps a second.
    float GetOneClickNum() const;

private:
    void describe(SaveFields& f) override;
    void add(int32_t& counter, int amount);

    int32_t m_allPoints = 0;
    int32_t m_dayPoints = 0;
    int64_t m_dayTime = 0;
    int32_t m_clicks = 0;
    int32_t m_clickSeconds = 0;
};
