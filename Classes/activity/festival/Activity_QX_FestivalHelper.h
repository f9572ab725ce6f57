// The festival: points that come free once a day or with the festival's offers, and five prizes that they buy.
#pragma once

#include <array>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

struct FestivalPrizeInfo {
    int type;
    int count;
    int price;  // In festival score.
};

inline constexpr std::array<FestivalPrizeInfo, 5> g_FestivalPrizeInfo{{
    {kPrizeCoins3, 150000, 100},
    {kPrizeCoins0, 200, 2},
    {kPrizeCoins0, 200, 2},
    {kPrizeCoins0, 200, 2},
    {kPrizeCoins3, 30000, 30},
}};

class Activity_QX_FestivalHelper : public PeriodModel {
public:
    static constexpr int kFreeScore = 10;
    static constexpr int kScorePerYuan = 10;

    static Activity_QX_FestivalHelper* share();
    Activity_QX_FestivalHelper();

    int GetFestivalScore() const { return m_iFestivalScore; }
    // Negative to spend.
    void AddFestivalScore(int amount);

    // Whether today's free score is still to take.
    bool IsGetFreeFestivalScore() const;
    // Notes that it was taken.
    void SetGetTime();

    FestivalPrizeInfo GetFestivalPrizeInfo(int row) const { return rowOrFirst(g_FestivalPrizeInfo, row); }

    bool QX_IsGetActiveTaskPrize() override;
    int GetActiveTaskUnDoneNum() override;

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;

    int m_iFestivalScore = 0;
    uint32_t m_lGetTime = 0;
};
