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

// `count` different numbers below `limit`, in the order of drawing.
std::vector<int> drawDistinct(size_t count, size_t limit);

std::string drawText(size_t length, std::string_view alphabet);
