/*
 * Drives ServerTimer by hand with made-up amounts of elapsed time and records what fires, so no
 * test waits for a clock. `Timers` records id + param for each firing and then runs `onFire`,
 * through which a test changes the timers in the middle of an update.
 */
#include "server/sim/ServerTimer.h"

#include <gmock/gmock.h>

#include <functional>

using testing::ElementsAre;

namespace {

struct Timers : ServerTimer {
    void OnTimerEvent(int id, int param) override {
        fired.push_back(id + param);
        if (onFire) onFire();
    }

    std::vector<int> fired;
    std::function<void()> onFire;
};

TEST(ServerTimer, ALaggingTimerFiresOncePerIntervalUntilItsCountIsUsedUp) {
    Timers timers;
    timers.SetTimer(1, 1000, ServerTimer::kForever, 10);
    timers.SetTimer(2, 1000, 2, 20);
    // Timer 1 is due at 1000, 2000 and 3000 and has 500 left to its next turn. Timer 2 stops after
    // its two turns.
    timers.UpdateTimer(3500);

    EXPECT_THAT(timers.fired, ElementsAre(11, 11, 11, 22, 22));
    EXPECT_EQ(timers.GetTimerLeftTime(1), 500);
    EXPECT_EQ(timers.GetTimerLeftTime(2), ServerTimer::kNoTimeLeft);
}

TEST(ServerTimer, AHandlerMayKillAndSetTimers) {
    Timers timers;
    timers.SetTimer(1, 10, ServerTimer::kForever);
    timers.SetTimerOnce(2, 10);
    timers.onFire = [&] {
        // An interval of 0 kills timer 2 before its turn. Setting timer 1 a hundred times then
        // replaces it again and again while the update is still going through the timers. It keeps
        // its full 30, so the update under way does not advance it.
        timers.SetTimer(2, 0, 1);
        for (int i = 0; i < 100; ++i) timers.SetTimerOnce(1, 30);
    };
    timers.UpdateTimer(1000);

    EXPECT_THAT(timers.fired, ElementsAre(1));
    EXPECT_EQ(timers.GetTimerLeftTime(1), 30);
}

TEST(ServerTimer, AddTimeReachesATimerThatWasJustSetAgain) {
    Timers timers;
    timers.SetTimerOnce(1, 1000);
    timers.SetTimerOnce(1, 2000);
    timers.SetTimerOnce(2, 500);
    // Timer 1 goes from 2000 to 5000 and back to 2000, the 1000 set first being gone; timer 2 goes
    // from 500 to 3500.
    timers.AddTime(3000, ServerTimer::kAllTimers);
    timers.AddTime(-3000, 1);

    EXPECT_EQ(timers.GetTimerLeftTime(1), 2000);
    EXPECT_EQ(timers.GetTimerLeftTime(2), 3500);
}

}  // namespace
