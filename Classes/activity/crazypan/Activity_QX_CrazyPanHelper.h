// The crazy wheel: eight prize sectors, one free spin a day and further spins for sale.
#pragma once

#include <array>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

// Sectors 1 to 8.
inline constexpr std::array<SeaPrizeInfo, 8> g_CrazyPanPrizeInfo{{
    {kPrizeDoubleCoins, 1},
    {kPrizeSubmarine0, 1},
    {kPrizeDrill1, 1},
    {kPrizeCoins0, 5000},
    {kPrizeHalfCoins, 1},
    {kPrizeCoins1, 10000},
    {kPrizeDrill2, 1},
    {kPrizeCoins3, 250000},
}};

class Activity_QX_CrazyPanHelper : public PeriodModel {
public:
    static Activity_QX_CrazyPanHelper* share();
    Activity_QX_CrazyPanHelper();

    // The first call of a day grants that day's free spin; free spins do not pile up.
    int GetRemainTimes_CrazyPanFree();
    int GetRemainTimes_CrazyPan() const { return m_iRemainTimes_CrazyPan; }
    int GetRemainTimes_CrazyPanAll();
    void AddRemainTimes_CrazyPan(int spins);
    // Uses up a spin, the free one first.
    void StartOneCrazyPan();

    // Draws a sector, 1 to 8, for a player who holds `score` coins.
    int GetCrazyPanReasult(bool free, int64_t score) const;
    // The prize of sector `index` + 1.
    SeaPrizeInfo GetCrazyPanReward(int index) const { return rowOrFirst(g_CrazyPanPrizeInfo, index); }

    bool QX_IsGetActiveTaskPrize() override { return GetRemainTimes_CrazyPanAll() > 0; }
    int GetActiveTaskUnDoneNum() override { return GetRemainTimes_CrazyPanAll(); }

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;

    uint32_t m_lCrazyPanTime = 0;
    int m_iRemainTimes_CrazyPanFree = 0;
    int m_iRemainTimes_CrazyPan = 0;
};
