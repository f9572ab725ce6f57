// A rival of the first arena mode: it fires its bullets with a pause now and then, and very rarely gives up.
#pragma once

#include "QX_GameView/match/rivals/ArenaRival.h"

class Match_QX_Player : public ArenaRival {
public:
    static Match_QX_Player* create() { return engine::make<Match_QX_Player>(); }

private:
    void startFire() override { scheduleOnce(&Match_QX_Player::updateFire, 0.1f); }
    void updateFire();
};
