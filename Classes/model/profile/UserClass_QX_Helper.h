// Sorts the player into a behaviour class by how long and how fast they play and what they pay, once over their whole
// history and once for the day. The catch control steers by these classes. It goes by the device clock.
#pragma once

#include "model/save/SavedModel.h"

// The numbers are stored, and index the catch control's tables.
enum UserClass : int {
    kUserClassShortPlay = 0,  // 0 to 2 shoot fast and have not paid lately; they differ in the time played a day.
    kUserClassMediumPlay = 1,
    kUserClassLongPlay = 2,
    kUserClassSmallPayer = 3,  // 3 and 4 shoot fast and have paid lately.
    kUserClassBigPayer = 4,
    kUserClassSlowPoor = 5,  // 5 to 7 shoot slowly.
    kUserClassSlowRich = 6,
    kUserClassSlowPayer = 7,
    kUserClassNewcomer = 8,
    kUserClassNone = 10,
};

class UserClass_QX_Helper : public SavedModel {
public:
    static UserClass_QX_Helper* share();
    UserClass_QX_Helper();

    // Counts one shot of the own seat. The first of a day rolls the day's counters over.
    void QX_fire(int cannonMultiple, int64_t coins);

    // Play time counts from a shot, or from startGame(), until stopGame().
    void startGame() { m_inGame = true; }
    void stopGame();

    void payMoney(int amount);
    void QX_changeCannon();
    void fishDead(int value);

    // Settles the class of the day, once a day, from the counters of the last day played.
    void setLastClass(int64_t coins);

    UserClass getTypeBySum() const;
    UserClass getTypeByLast() const;

    // Whole days from one payment to `time`; very many when there was no payment.
    static int getDay(int64_t payTime, int64_t time);

private:
    struct Counters {
        int32_t playSeconds = 0;
        int32_t paid = 0;
        int32_t cannonChanges = 0;
        int32_t shots = 0;
        int32_t fishTimeSum = 0;
        int32_t fishCount = 0;
    };

    struct Dates {
        int64_t payTime = 0;
        int32_t playDays = 0;
        int64_t playTime = 0;
        int64_t firstTime = 0;
    };

    void describe(SaveFields& f) override;
    void OnVexosSchedulerTimer();
    void beginPlayDay(int64_t coins);
    void count(int32_t Counters::*counter, int64_t amount);
    UserClass classify(const Counters& counters, int days, int64_t dayStartCoins) const;

    Counters m_total;
    Counters m_today;
    Dates m_dates;     // playTime is the first shot of the latest play day.
    Dates m_dayDates;  // playTime is when the class of the day was settled.
    int64_t m_dayStartCoinSum = 0;
    int64_t m_lastCoins = 0;
    bool m_inGame = false;
    UserClass m_emLast = kUserClassNone;
};
