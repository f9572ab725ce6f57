// The one source of time and of random seeds. The driver and the tests replace it by a virtual clock.
// Safe to use from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // The device's wall time since the epoch.
    static std::time_t now();
    static int64_t nowMillis();
    static int64_t monotonicMillis();

    // For worker threads. Under the virtual clock it lasts until advance() has passed the time, so a worker must
    // not sleep while it holds PendingWork: wait for work on a condition variable instead.
    static void sleep(std::chrono::milliseconds duration);

    // Reseeds lrand48: from the time, or under the virtual clock from its seed. Main thread only.
    static void reseed();

    static void useVirtualTime(std::time_t start, long seed = 1);
    // Moves virtual time on, and lets every worker whose sleep ends take its turn before returning.
    static void advance(std::chrono::microseconds duration);
    // Sets the virtual wall time alone, as a user who changes the device's date would.
    static void setWallTime(std::time_t time);
};

}  // namespace engine
