// Decides when shooting earns a turn of the gold-finger wheel, and draws the wheel's sector. Each wheel of a day
// needs a thousand shots more than the one before.
#pragma once

#include <cstdint>

#include "model/save/SavedModel.h"

class GoldFingerHelper : public SavedModel {
public:
    // The sector that doubles the player's coins.
    static constexpr int kDoubleSector = 1;

    static GoldFingerHelper* share();
    GoldFingerHelper();

    // Counts one shot.
    void SetShootTimes();
    void InitShootTimes();
    bool IsShowGoldFinger() const;
    // Counts one wheel.
    void SetShowTimes();

    // A sector, 1 to 6; the richer the player, the rarer the doubling one.
    int GetGoldFingerReasult(int64_t score) const;
    int RandGoldFingerReasult() const;

private:
    void describe(SaveFields& f) override;
    bool followDay();
    void saveToday();

    int m_showings = 0;
    int m_shots = 0;
    uint32_t m_dayTime = 0;
};
