// Welfare tasks: seven levels, each asking for a medal level, arena matches and sign-ins. The player confirms each
// finished task, and a level whose three tasks are confirmed has a prize. Rows are levels; row 0 is never used.
#pragma once

#include <array>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

enum WelFareLine : int { kWelFareMedal = 0, kWelFareMatch = 1, kWelFareDaily = 2 };

struct PrizeWelFareInfo {
    int type;
    int count;
    int cbStatus = kTierPending;
};

class Activity_QX_WelFareHelper : public PeriodModel {
public:
    static constexpr int kTopLevel = 7;

    static Activity_QX_WelFareHelper* share();
    Activity_QX_WelFareHelper();

    void reachMedalLevel(int level);
    void AddMatchCount();
    void AddDailyCount();
    int GetMatchCount() const { return m_iMatchCount; }
    int GetDailyCount() const { return m_iDailyCount; }
    // Matches that a level asks for. It asks for as many sign-ins as its number.
    int GetMatchTotalCount(int row) const;

    // Each a TierStatus, where claimed means confirmed.
    int taskStatus(WelFareLine line, int row) const { return rowOr(m_tasks[line], row, kTierPending); }
    int GetMedalStatus(int row) const { return taskStatus(kWelFareMedal, row); }
    int GetMatchStatus(int row) const { return taskStatus(kWelFareMatch, row); }
    int GetDailyStatus(int row) const { return taskStatus(kWelFareDaily, row); }
    void SetMedalStatus(int row, int status) { storeStatus(m_tasks[kWelFareMedal], row, status); }
    void SetMatchStatus(int row, int status) { storeStatus(m_tasks[kWelFareMatch], row, status); }
    void SetDailyStatus(int row, int status) { storeStatus(m_tasks[kWelFareDaily], row, status); }

    // The highest confirmed row of a line, or 0.
    int lineLevel(WelFareLine line) const;
    int GetMedalLevel() const { return lineLevel(kWelFareMedal); }
    int GetMatchLevel() const { return lineLevel(kWelFareMatch); }
    int GetDailyLevel() const { return lineLevel(kWelFareDaily); }
    // The highest row confirmed in all three lines, or 0.
    int GetWelFareLevel() const;
    // Confirms the line's next task if it is finished; a level completed by it gets its prize.
    bool confirmTask(WelFareLine line);

    PrizeWelFareInfo GetPrizeWelFareInfo(int row) const;
    void SetWelFareStatus(int row, int status) { storeStatus(m_prizes, row, status); }
    // The first level whose prize is not taken, or the top one.
    int shownPrizeLevel() const;
    // Marks the first claimable prize as taken and gives its level; 0 when there is none.
    int takePrize();

    bool QX_IsGetActiveTaskPrize() override;
    int GetActiveTaskUnDoneNum() override { return GetWelFareLevel(); }

private:
    using Statuses = std::array<int, kTopLevel + 1>;

    void describe(SaveFields& f) override;
    void beginPeriod() override;
    void recountSignIns();
    void finishTasks(WelFareLine line, int count, const Statuses& targets);

    int m_iMatchCount = 0;
    int m_iDailyCount = 0;
    std::array<Statuses, 3> m_tasks{};  // By WelFareLine.
    Statuses m_prizes{};
};
