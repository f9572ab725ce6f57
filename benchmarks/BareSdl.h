// The yardstick of the drawing benchmarks: a background and 300 turned, animated sprites of one sheet, drawn with
// nothing but SDL.
#pragma once

#include <chrono>
#include <ctime>
#include <vector>

#include "engine/render/Pictures.h"

class BareSdl {
public:
    static constexpr int kSprites = 300;
    static constexpr char kBackground[] = "toll_bg_1.png";
    static constexpr float kDegreesPerSecond = 60;

    BareSdl();

    // The swim cycle that every sprite shows, and where each stands.
    const engine::Animation& animation() const { return *m_animation; }
    static engine::Point placeOf(int sprite);

    void drawFrame();

private:
    const engine::Animation* m_animation;
    float m_time = 0;
};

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
