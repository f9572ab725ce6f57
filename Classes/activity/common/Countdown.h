// Time left, split the way the activity pages show it.
#pragma once

#include <cstdint>

constexpr int64_t kActivityDaySeconds = 86400;

struct Countdown {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // A time that has passed gives all zeros.
    static constexpr Countdown ofSeconds(int64_t left) {
        if (left < 0) return {};
        const int ofDay = static_cast<int>(left % kActivityDaySeconds);
        return {static_cast<int>(left / kActivityDaySeconds), ofDay / 3600, ofDay % 3600 / 60, ofDay % 60};
    }

    bool operator==(const Countdown&) const = default;
};
