// Draws the simulated players of a table: when they arrive, what they bring, what they fire and what they have paid.
#pragma once

#include <cstdint>

class Player_QX_Helper {
public:
    static Player_QX_Helper* share();

    // The coins that a player brings to a room.
    int randScore(int room) const;
    // Seconds until a player sits down.
    int randComeInTime() const;
    // A multiple of the current level that suits the player's coins.
    int randCannon(int64_t coins) const;
    // The money a player has paid, which decides the seat's VIP badge.
    int randPayMoney(int room) const;
    int randMedalScore() const;
};
