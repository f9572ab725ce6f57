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

// The processor time of `clock` that `work` took, in milliseconds.
template <clockid_t clock, typename Work>
double processorTimeOf(const Work& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// The processor time that all the process's threads spent on `work`, the software rasteriser's included when `work`
// waits for its pixels. Unlike the wall clock it hardly moves with what else runs on the machine.
template <typename Work>
double processorMillisecondsOf(const Work& work) {
    return processorTimeOf<CLOCK_PROCESS_CPUTIME_ID>(work);
}

// The processor time that the calling thread alone spent on `work`: what a frame costs the game's own thread, which
// neither the rasteriser's threads nor another process's load change.
template <typename Work>
double threadMillisecondsOf(const Work& work) {
    return processorTimeOf<CLOCK_THREAD_CPUTIME_ID>(work);
}
