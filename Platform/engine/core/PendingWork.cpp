/*
 * Counts the live PendingWork objects of the whole process under one mutex: constructors add, the
 * destructor subtracts, and waitForAll() sleeps until the count is zero or its time is up.
 */
#include "engine/core/PendingWork.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable emptied;
    int count = 0;
};

Counter& counter() {
    // Never deleted, so a thread still running while the process exits can drop its count.
    static auto* instance = new Counter;
    return *instance;
}

}  // namespace

PendingWork::PendingWork() {
    const std::lock_guard lock(counter().mutex);
    ++counter().count;
}

PendingWork::~PendingWork() {
    const std::lock_guard lock(counter().mutex);
    if (--counter().count == 0) counter().emptied.notify_all();
}

bool PendingWork::waitForAll(std::chrono::milliseconds limit) {
    std::unique_lock lock(counter().mutex);
    return counter().emptied.wait_for(lock, limit, [] { return counter().count == 0; });
}

}  // namespace engine
