// The model of the digging game: hides the rewards of a game in a 32 by 16 grid, decides which of them a dig really
// yields, so that a game pays about its price, and collects what was won. A game in progress is saved with its price
// and its finds, so that a start after the game died settles it: what it found is paid, or the price given back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/save/SavedModel.h"

enum DrillRewardKind : int32_t {
    kDrillRewardNothing = 0,
    kDrillRewardCoins = 1,
    kDrillRewardBoxBomb0 = 2,
    kDrillRewardBoxBomb1 = 3,
    kDrillRewardBoxBomb2 = 4,
    kDrillRewardBoxBomb3 = 5,
    kDrillRewardLotteryTicket = 6,
    kDrillRewardSkillBag = 7,
    kDrillRewardDoubleCoins = 8,
};

struct DrillRewardInfo {
    int32_t type = kDrillRewardNothing;
    int32_t value = 0;  // Coins, or a count.

    bool operator==(const DrillRewardInfo&) const = default;
};

class Drill_QX_Helper : public SavedModel {
public:
    static constexpr int kDrillTypes = 4;  // Bronze, silver, gold, diamond.
    static constexpr int kRewardKinds = 8;
    static constexpr int kColumns = 32;
    static constexpr int kRows = 16;

    static Drill_QX_Helper* share();
    Drill_QX_Helper();

    // Starts a game.
    void setDrillType(int type);
    // The game started is paid for, with coins or with a drill of its type, and is in progress until it is settled.
    void setPaid(int64_t coins, bool withDrill);
    bool isPlaying() const { return m_playing; }
    int64_t getPaidCoins() const { return m_paidCoins; }
    bool isPaidWithDrill() const { return m_paidWithDrill; }
    // Its finds are paid, or its price given back: it is over.
    void setSettled();
    int getDrillType() const { return m_type; }
    // Digs in a game of the current type.
    int getHp() const { return getHp(m_type); }
    static int getHp(int type);
    static int getDrillPrice(int type);

    // What digging a cell yields. A reward that is refused changes places with another cell.
    DrillRewardInfo getReward(int x, int y);
    // What a reward counts against the game's budget.
    static int getScoreByDrillRewardInfo(const DrillRewardInfo& info);
    // The worth of all that getReward has yielded in this game.
    int getGrantedScore() const { return m_granted; }

    void addReward(const DrillRewardInfo& info);
    // One entry for each kind won, in the order of the kinds.
    const std::vector<DrillRewardInfo>& getAllReward() const { return m_collected; }

private:
    void describe(SaveFields& f) override;
    void hideRewards();
    int acceptancePerMille(const DrillRewardInfo& cell, int64_t score) const;

    std::array<DrillRewardInfo, kColumns * kRows> m_grid{};
    int m_granted = 0;
    int m_budget = 0;
    int m_type = 0;
    std::vector<DrillRewardInfo> m_collected;
    bool m_playing = false;
    int64_t m_paidCoins = 0;
    bool m_paidWithDrill = false;
};

// How many cells of kind k + 1 a game of each drill type hides; read from DrillConfig.ini.
extern std::array<std::array<int, Drill_QX_Helper::kRewardKinds>, Drill_QX_Helper::kDrillTypes> g_iTypeReward;
