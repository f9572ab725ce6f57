// The holiday hunt: five stages, each asking for kills of five kinds of fish. A finished stage unlocks a treasure
// box, and all five a big one. Missing kills can be bought with lottery tickets.
#pragma once

#include <array>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

// Of a stage, and (without kHuntDone) of the big box.
enum HuntStatus : int {
    kHuntPending = 0,
    kHuntDone = 1,
    kHuntBoxReady = 2,
    kHuntBoxOpened = 3,
};

// Row n holds the targets of counter n, by stage, and the status of stage n.
struct HolidayFishInfo {
    std::array<int, 5> targets;
    int iStatus = kHuntPending;
};

enum class BuyKillResult { Bought, TargetReached, TooFewTickets };

class Activity_QX_FishOverlordHelper : public PeriodModel {
public:
    static constexpr int kStages = 5;
    static constexpr int kCounters = 5;
    static constexpr int kBigBox = 9;
    // By counter: the kind of fish that it counts, and the lottery tickets that one kill costs.
    static constexpr std::array<int, kCounters> kFishKinds{7, 12, 13, 15, 14};
    static constexpr std::array<int, kCounters> kKillPrices{20, 10, 10, 20, 100};

    static Activity_QX_FishOverlordHelper* share();
    Activity_QX_FishOverlordHelper();

    // Counts kills, up to the stage's target.
    void AddHolidayFish(int fishKind, int kills);
    BuyKillResult buyKill(int counter);
    int GetHolidayFish(int counter) const { return rowOr(m_kills, counter, 0); }
    // The counter's target in the current stage.
    int GetHolidayFish_QX_TaskCount(int counter) const;
    // Whether every counter has reached its target.
    bool CheckNextStep() const;

    // The current stage; kStages when all are claimed.
    int GetHolidayFishStep() const { return m_iHolidayFishStep; }
    void AddHolidayFishStep();
    // Claims a finished stage: unlocks its box, and starts the next stage or unlocks the big box.
    bool claimStage(int stage);

    HolidayFishInfo GetHolidayFish_QX_TaskPrize(int row) const;
    int GetFish_QX_TaskStatus(int stage) const { return rowOr(m_statuses, stage, kHuntPending); }
    void SetFish_QX_TaskStatus(int stage, int status) { storeStatus(m_statuses, stage, status); }
    int GetBigPrizeStatus() const { return m_iBigPrizeStatus; }
    void SetBigPrizeStatus(int status);

    // A box is a stage's number or kBigBox.
    int boxStatus(int box) const { return box == kBigBox ? m_iBigPrizeStatus : GetFish_QX_TaskStatus(box); }
    void markBoxOpened(int box);
    // Draws what a box holds.
    SeaPrizeInfo GetFishOverlordPrizeInfo(int box) const;

    bool QX_IsGetActiveTaskPrize() override { return firstRowWith(m_statuses, kHuntDone) >= 0; }
    int GetActiveTaskUnDoneNum() override { return firstRowWith(m_statuses, kHuntPending); }

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;

    std::array<int, kCounters> m_kills{};
    std::array<int, kStages> m_statuses{};
    int m_iHolidayFishStep = 0;
    int m_iBigPrizeStatus = kHuntPending;
};
