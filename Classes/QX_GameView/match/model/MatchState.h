// What both arena modes keep of a match: its room, its clock, the four seats' scores and ready flags, and one saved
// balance per room that tunes the player's catch chance. Seats outside 0 to 3 are ignored, or answered with -1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/save/SavedModel.h"
#include "server/protocol/MessageIds.h"

struct MatchRankInfo {
    int score = 0;
    int seat = 0;
};
using MatchRanking = std::array<MatchRankInfo, kSeatCount>;

// A room's entry fee and the prizes of its first two places.
struct MatchEnrollInfo {
    int fee = 0;
    std::array<int, 2> coins{};
    std::array<int, 2> feat{};
    int cannonMultiple = 0;  // The second mode forces it on every seat.
};

struct MatchResult {
    int rank = 0;  // 1 to 4.
    int coins = 0;
    int feePercent = 0;  // The house's share of the coins.
    int feat = 0;

    int netCoins() const { return coins - static_cast<int>(int64_t{coins} * feePercent / 100); }
};

class MatchState : public SavedModel {
public:
    static constexpr int kRoomCount = 4;
    static constexpr int kMatchSeconds = 180;

    // 1 to 4 while a match of this mode runs, else 0.
    int getRoom() const { return m_room; }
    void setRoom(int room) { m_room = room; }
    int getTime() const { return m_secondsLeft; }
    void setTime(int seconds) { m_secondsLeft = seconds; }
    void setOwnSeat(int seat) { m_ownSeat = seat; }

    // The match starts when the fourth seat is ready.
    void ready(int seat);
    int getReadyCount() const;
    bool start();
    bool isStart() const { return m_started; }
    void matchStop();

    int QX_getScore(int seat) const;
    virtual void addScore(int seat, int64_t amount);
    // Highest score first; of equal scores, the lower seat.
    MatchRanking getRank() const;

    // The factor on the player's catch chance: the more a room has paid out, the lower.
    float getRate() const;
    void addBuffer(int amount);
    // Takes nine tenths of an entry fee off the room's balance.
    void subBuffer(int fee);

protected:
    explicit MatchState(std::string fileName);

    static bool isSeat(int seat) { return seat >= 0 && seat < kSeatCount; }
    static bool isRoom(int room) { return room >= 1 && room <= kRoomCount; }

    void describe(SaveFields& f) override;
    void resetMatch();
    virtual bool isClockHeld() const { return false; }
    // The own seat's place and its prize in a room; nothing while the match runs or without a room.
    std::optional<MatchResult> placeIn(const MatchEnrollInfo* room) const;

private:
    void OnTimer(float);

    int m_room = 0;
    int m_secondsLeft = 0;
    bool m_started = false;
    int m_ownSeat = 0;
    std::array<int, kSeatCount> m_scores{};
    std::array<bool, kSeatCount> m_ready{};
    std::array<int, kRoomCount> m_iBuffer{};
};
