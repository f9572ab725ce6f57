// The state of the first arena mode: every seat has 600 bullets and 180 seconds, and the two best scores win.
#pragma once

#include "QX_GameView/match/model/MatchState.h"

class Match_QX_Helper : public MatchState {
public:
    static constexpr int kBulletsPerSeat = 600;

    static Match_QX_Helper* share();
    Match_QX_Helper();

    // Null for anything but rooms 1 to 4.
    static const MatchEnrollInfo* getEnrollInfo(int room);
    // What the medal of the arena's places counts for a place in a room: 10 for each room after the first, plus the
    // place.
    static int placeMedalValue(int room, int rank) { return 10 * (room - 1) + rank; }

    // Prepares a match; the room, the own seat and the balances stay.
    bool init() override;

    int getBulletCount(int seat) const;
    void subBullet(int seat, int count);
    bool isGameEnd() const;

    // Nothing while the match runs or without a room.
    std::optional<MatchResult> getResult() const;

private:
    std::array<int, kSeatCount> m_bullets{};
};
