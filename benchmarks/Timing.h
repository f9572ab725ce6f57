// How long the benchmarks' work takes, by the wall clock and in processor time.
#pragma once

#include <chrono>
#include <ctime>

// Waits until all that was drawn has become pixels.
void finishDrawing();

template <typename Work>
double millisecondsOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time that all the process's threads spent on `work`, the software rasteriser's included when `work`
// waits for its pixels. Unlike the wall clock it hardly moves with what else runs on the machine.
template <typename Work>
double processorMillisecondsOf(const Work& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}
