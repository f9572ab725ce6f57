// Marks work that is in flight on another thread (a request, a download, a host's answer), from the moment it is
// queued until its result is ready for the main thread. The driver waits for all of it before each frame.
#pragma once

#include <chrono>

namespace engine {

class PendingWork {
public:
    PendingWork();
    PendingWork(const PendingWork&) : PendingWork() {}
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork();

    // False when some is still in flight after `limit` of real time.
    static bool waitForAll(std::chrono::milliseconds limit);
};

}  // namespace engine
