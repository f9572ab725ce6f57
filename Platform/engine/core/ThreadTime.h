// What work costs the thread that does it, which other threads and processes change little, unlike the wall's time.
#pragma once

#include <ctime>

namespace engine {

// The processor time that the calling thread has spent so far, in milliseconds. Never virtual.
inline double threadMillis() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

}  // namespace engine
