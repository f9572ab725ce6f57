// A simulated rival of either arena mode. It sits down within a few seconds, opens fire shortly after the countdown
// and stays to the end.
#pragma once

#include "QX_GameView/seats/SeatPlayer.h"

class ArenaRival : public SeatPlayer {
public:
    void onEnter() override;
    void onExit() override;

protected:
    static constexpr float kFireInterval = 1 / 6.0f;

    // Schedules the rival's shots; the end of the match stops every timer.
    virtual void startFire() = 0;

private:
    static float randComeInTime();
    void updateComeIn();
    void QX_onMatchStart();
};
