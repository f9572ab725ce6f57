// A rival of the second arena mode: it fires without a break, and throws each bomb that it earns at the leading seat.
#pragma once

#include "QX_GameView/match/rivals/ArenaRival.h"

class Match_New_QX_Player : public ArenaRival {
public:
    static Match_New_QX_Player* create() { return engine::make<Match_New_QX_Player>(); }

private:
    void startFire() override { schedule(&Match_New_QX_Player::updateFire, kFireInterval); }
    void updateFire(float seconds);
    void chickUseBomb(float seconds);

    float m_sinceBombCheck = 0;
    bool m_mayFire = true;  // Not from a throw until the next check.
};
