// The prize wheel: seven spins a period for a stake that triples each time. Every sector pays more than the stake,
// and players who have paid more money get the better sectors more often.
#pragma once

#include "activity/common/PeriodModel.h"

class Activity_QX_ZhuanPanHelper : public PeriodModel {
public:
    static constexpr int kSpins = 7;
    static constexpr int kSectors = 8;

    static Activity_QX_ZhuanPanHelper* share();
    Activity_QX_ZhuanPanHelper();

    int QX_GetRemainTimes() const { return m_iRemainTimes; }
    // Uses up a spin.
    void StartOneZhuanPan();

    // The stake of the next spin; 0 when none is left.
    int64_t GetZhuanPanNeedScore() const;
    // What the next spin pays on sector `index` + 1.
    int64_t GetZhuanPanReward(int index) const;
    // Draws a sector, 1 to 8, for a player who has paid `paid` yuan in all.
    int GetZhuanPanReasult(int paid) const;

    bool QX_IsGetActiveTaskPrize() override;
    int GetActiveTaskUnDoneNum() override { return m_iRemainTimes; }

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override { m_iRemainTimes = kSpins; }

    int m_iRemainTimes = kSpins;
};
