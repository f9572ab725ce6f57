/*
 * Reads the system clocks until useVirtualTime() turns on a time that moves only through
 * advance(). Virtual time is one count of elapsed microseconds, and wall time is that count plus
 * an offset. Sleeping workers list their wake times under the mutex, and advance() wakes those
 * that are due and waits briefly for them to sleep again.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono;

struct VirtualTime {
    std::atomic<bool> on = false;
    std::atomic<int64_t> elapsedMicros = 0;
    std::atomic<int64_t> wallOffsetMicros = 0;
    long nextSeed = 0;

    std::mutex mutex;
    std::condition_variable changed;
    std::multiset<int64_t> wakeTimes;
    int64_t sleepsBegun = 0;
};

VirtualTime& virtualTime() {
    static auto* time = new VirtualTime;  // Workers may still be asleep on it when the process ends.
    return *time;
}

// How long advance() waits for a woken worker that does not go back to sleep.
constexpr auto kWorkerTurn = 50ms;

}  // namespace

std::time_t Clock::now() {
    return nowMillis() / 1000;
}

int64_t Clock::nowMillis() {
    const VirtualTime& time = virtualTime();
    if (time.on) return (time.wallOffsetMicros + time.elapsedMicros) / 1000;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::monotonicMillis() {
    if (virtualTime().on) return virtualTime().elapsedMicros / 1000;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::sleep(milliseconds duration) {
    VirtualTime& time = virtualTime();
    if (!time.on) return std::this_thread::sleep_for(duration);

    std::unique_lock lock(time.mutex);
    // A multiset lets several workers share one wake time, and its iterator stays valid while
    // others come and go.
    const auto wakeTime = time.wakeTimes.insert(time.elapsedMicros + microseconds(duration).count());
    ++time.sleepsBegun;
    time.changed.notify_all();
    time.changed.wait(lock, [&] { return time.elapsedMicros >= *wakeTime; });
    time.wakeTimes.erase(wakeTime);
}

void Clock::reseed() {
    constexpr long kSeedStep = 1'000'003;
    VirtualTime& time = virtualTime();
    // Each virtual reseed moves on by a fixed step, so a run repeats exactly: seed 1 first gives
    // 1000004.
    srand48(time.on ? time.nextSeed += kSeedStep : system_clock::now().time_since_epoch().count());
}

void Clock::useVirtualTime(std::time_t start, long seed) {
    virtualTime().on = true;
    virtualTime().nextSeed = seed;
    setWallTime(start);
    reseed();
}

void Clock::advance(microseconds duration) {
    VirtualTime& time = virtualTime();
    std::unique_lock lock(time.mutex);
    time.elapsedMicros += duration.count();
    const auto woken = std::distance(time.wakeTimes.begin(), time.wakeTimes.upper_bound(time.elapsedMicros));
    if (woken == 0) return;

    // With sleepers due at 100 and 120 ms, a move from 90 to 110 wakes one, so one more sleep must
    // begin. The wait releases the mutex, which the woken worker needs.
    const int64_t allAsleepAgain = time.sleepsBegun + woken;
    time.changed.notify_all();
    time.changed.wait_for(lock, kWorkerTurn, [&] { return time.sleepsBegun >= allAsleepAgain; });
}

void Clock::setWallTime(std::time_t wallTime) {
    // Taking off the elapsed time leaves monotonicMillis() untouched: 5 s in, setting 1000 s
    // stores 995.
    virtualTime().wallOffsetMicros = microseconds(seconds(wallTime)).count() - virtualTime().elapsedMicros;
}

}  // namespace engine
