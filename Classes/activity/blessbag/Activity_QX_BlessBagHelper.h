// Bless bags: coins spent on shots earn up to ten bags a day, and each opened bag holds a random prize.
#pragma once

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

class Activity_QX_BlessBagHelper : public PeriodModel {
public:
    static constexpr int kCoinsPerBag = 1500000;
    static constexpr int kBagsPerDay = 10;

    static Activity_QX_BlessBagHelper* share();
    Activity_QX_BlessBagHelper();

    // Starts from zero on a new day of the device's clock, and says whether it did.
    bool UpdateActiveInit();
    // Counts the cost of a shot; one shot earns one bag at most.
    void CheckBlessBag(int coins);

    // Counts `bags` more as opened.
    void ReduceTotalBagCount(int bags);
    SeaPrizeInfo GetRandBlessBagPrize() const;
    // Adds to the sum of the day's prize counts.
    void AddBlessBagTotalScore(int count);

    int GetTotalBagCount() const { return m_today.earned; }
    int GetOpenBagCont() const { return m_today.opened; }
    int GetBlessBagTotalScore() const { return m_today.prizeSum; }
    // Coins counted towards the next bag.
    int GetBlessBagExpendScore() const { return m_today.spent; }

    bool QX_IsGetActiveTaskPrize() override { return m_today.earned > m_today.opened; }
    int GetActiveTaskUnDoneNum() override;

private:
    struct Counters {
        int spent = 0;
        int prizeSum = 0;
        int earned = 0;
        int opened = 0;
    };

    void describe(SaveFields& f) override;
    void beginPeriod() override { m_today = {}; }

    Counters m_today;
    uint32_t m_iDate = 0;
};
