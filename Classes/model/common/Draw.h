// Small random draws from the process-wide generator.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// 0 to count - 1.
inline int drawBelow(size_t count) {
    return static_cast<int>(static_cast<size_t>(lrand48()) % count);
}

// From `low` up to, but not including, `high`; `low` when the range is empty.
inline int drawFrom(int low, int high) {
    return high > low ? static_cast<int>(low + lrand48() % (static_cast<long>(high) - low)) : low;
}

// From 0 up to, but not including, 1.
inline double drawFraction() {
    return static_cast<double>(lrand48()) * 0x1p-31;
}

// `count` different numbers below `limit`, in the order of drawing.
std::vector<int> drawDistinct(size_t count, size_t limit);

std::string drawText(size_t length, std::string_view alphabet);
