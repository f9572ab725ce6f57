// Stars for spending: coins spent on shots light up to seven stars on each of seven days, and collected stars are
// exchanged for coins and treasure tickets.
#pragma once

#include <array>

#include "activity/common/PeriodModel.h"

struct StarExchange {
    int stars;
    int coins;
    int tickets;
};

inline constexpr std::array<StarExchange, 2> kStarExchanges{{{8, 100000, 10}, {48, 1000000, 100}}};

class Activity_QX_StarsTimeHelper : public PeriodModel {
public:
    static constexpr int kCoinsPerStar = 200000;
    static constexpr int kDays = 7;
    static constexpr int kStarsPerDay = 7;

    static Activity_QX_StarsTimeHelper* share();
    Activity_QX_StarsTimeHelper();

    // Counts the cost of a shot; one shot lights one star at most, and days after the seventh have none.
    void CheckStarsTime(int coins);
    // Coins counted towards the next star.
    int GetExpendScore() const { return m_iExpendScore; }

    // A TierStatus; that of the very first star for one that does not exist.
    int GetStarsTimeStatus(int day, int star) const;
    void SetStarsTimeStatus(int day, int star, int status);
    // Collects one of today's stars, if it is lit.
    bool collectStar(int star);

    // Collected and not yet exchanged.
    int GetCurrenStars() const { return m_iCurrenStars; }
    void AddCurrenStars(int stars);
    int GetChangeStars() const { return m_iChangeStars; }
    void AddChangeStars(int stars);

    bool QX_IsGetActiveTaskPrize() override;
    int GetActiveTaskUnDoneNum() override { return m_iCurrenStars; }

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;

    int m_iExpendScore = 0;
    int m_iCurrenStars = 0;
    int m_iChangeStars = 0;
    std::array<std::array<int, kStarsPerDay>, kDays> m_stars{};
};
