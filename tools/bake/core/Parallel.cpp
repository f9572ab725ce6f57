/*
 * Shares a loop's indices among the calling thread and spare ones through one atomic counter. The
 * count of spare threads is global, which is what holds nested loops to one limit.
 */
#include "bake/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace bake {

namespace {

int threadLimit() {
    const char* jobs = std::getenv("TIDELORN_BAKE_JOBS");
    // A value that is no number reads as 0 and so gives one thread, as does an unknown core count.
    return std::max(1, jobs ? std::atoi(jobs) : static_cast<int>(std::thread::hardware_concurrency()));
}

std::atomic<int> spareThreads = threadLimit() - 1;

bool claimThread() {
    if (--spareThreads >= 0) return true;
    ++spareThreads;
    return false;
}

}  // namespace

void parallelFor(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    // Declared after `next`, so the threads are joined before the counter they use is gone.
    std::vector<std::jthread> threads;
    for (size_t index = next++; index < count; index = next++) {
        // Asked anew before each piece, since threads come free as other loops end.
        while (next + threads.size() < count && claimThread()) {
            threads.emplace_back([&] {
                for (size_t other = next++; other < count; other = next++) work(other);
                ++spareThreads;
            });
        }
        work(index);
    }
}

}  // namespace bake
