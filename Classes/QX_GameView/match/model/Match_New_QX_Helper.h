// The state of the second arena mode: shots cost coins, catches charge bombs, and bombs break the rivals' shields.
// A seat whose shield broke cannot shoot until it is repaired. The match can be paused.
#pragma once

#include "QX_GameView/match/model/MatchState.h"

using MatchRankInfo_New = MatchRankInfo;

class Match_New_QX_Helper : public MatchState {
public:
    static constexpr int kMaxBombs = 3;
    static constexpr int kFullShield = 100;
    static constexpr int kRepairSeconds = 10;

    static Match_New_QX_Helper* share();
    Match_New_QX_Helper();

    // Null for anything but rooms 1 to 4.
    static const MatchEnrollInfo* getEnrollInfo_New(int room);

    // Prepares a match; the room, the own seat and the balances stay.
    bool init() override;
    void addScore(int seat, int64_t amount) override;
    // Nothing while the match runs or without a room.
    std::optional<MatchResult> getResult() const;

    int getBombCount(int seat) const;
    // Progress towards the next bomb, 0 to 99.
    int getBombPercent(int seat) const;
    void addBombCount(int seat);
    void addBombPercent(int seat, int percent);
    void subBomb(int seat);
    // The leader, or the runner-up when the asker leads; nothing while that seat is broken down.
    std::optional<int> getBombTarget(int asker) const;

    int getShieldCount(int seat) const;
    void addShieldCount(int seat);
    // A bomb hit.
    void subShield(int seat);
    bool getIsBreakdown(int seat) const;
    int getChargeTime(int seat) const;
    // One second of repair; true when the repair timer has nothing more to do.
    bool updateChargeTime(int seat);

    // The factor on a rival's catch chance, which changes with the clock.
    float getPlayerRate(int seat) const;
    void randPlayerRate();

    void addUseScore(int coins);
    // Minus the coins that the player has fired in this match.
    int getUseScore() const { return -m_usedScore; }

    // True once per installation.
    bool getIsFirstEnter();
    int getFirstEnterValue() const { return m_iFirstEnter; }

    bool getIsPause() const { return m_paused; }
    void setIsPause(bool paused) { m_paused = paused; }
    bool getCanPause() const { return m_canPause; }
    void setCanPause(bool canPause) { m_canPause = canPause; }
    // The player has armed a bomb, and the next touch on a rival picks its target.
    bool getIsTouchBomb() const { return m_aimingBomb; }
    void setIsTouchBomb(bool aiming) { m_aimingBomb = aiming; }
    // A throw of the player is under way.
    bool getIsBomb() const { return m_throwingBomb; }
    void setIsBomb(bool throwing) { m_throwingBomb = throwing; }

    void applicationWillEnterForeground();

private:
    struct Combat {
        int bombs = 0;
        int bombPercent = 0;
        int shield = kFullShield;
        int repairSeconds = 0;
        bool brokenDown = false;
    };

    void describe(SaveFields& f) override;
    bool isClockHeld() const override { return m_paused; }

    bool m_paused = false;
    bool m_canPause = false;
    bool m_aimingBomb = false;
    bool m_throwingBomb = false;
    std::array<Combat, kSeatCount> m_combat{};
    int m_usedScore = 0;
    std::array<size_t, 3> m_rivalStyles{};  // Rows of the rivals' rate table.
    int m_iFirstEnter = 0;
};
