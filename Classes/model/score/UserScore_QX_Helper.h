// The player's coins, experience, pearls and cannon multiples, and a like record for each simulated seat.
// Only the own record is saved and signed. The server alone changes its signed fields: check, change, sign, save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/state/Seat.h"

struct UserScoreStatus {
    int64_t lScore = 0;            // Coins. Signed.
    int64_t lExperience = 0;       // Signed.
    int64_t lPearl = 0;            // Signed.
    uint16_t wUnlockMultiple = 0;  // The highest cannon multiple unlocked. Signed.
    uint16_t wCannonMultiple = 0;
    int64_t lScoreChange = 0;    // The coins won or lost since the last save. Not saved.
    uint16_t wLastMultiple = 0;  // The multiple before the last change. Not saved.
    int32_t iPayMoney = 0;
    std::string szSign;
};

class UserScore_QX_Helper {
public:
    // Multiples up to this one need no unlocking.
    static constexpr uint16_t kHighestMultiple = 10000;

    static UserScore_QX_Helper* share();
    UserScore_QX_Helper();

    // Reads, repairs, rewrites and signs the own record.
    void load();

    // False, with nothing written, when the signature does not match.
    bool save();

    void Sign() { m_own.szSign = GetSignStr(); }
    bool CheckSign() const { return m_own.szSign == GetSignStr(); }
    std::string GetSignStr() const;

    UserScoreStatus* getMeScore() { return &m_own; }

    // Null for what is not a seat.
    UserScoreStatus* getOtherUserScore(uint16_t seat) { return seat < kSeatCount ? &m_seats[seat] : nullptr; }

    // A record as its stored line, and back. An empty line is refused.
    static std::string UserScoreToChar(const UserScoreStatus& record);
    static bool CharToUserScore(UserScoreStatus& record, std::string_view line);

private:
    UserScoreStatus m_own;
    std::array<UserScoreStatus, kSeatCount> m_seats;
};
