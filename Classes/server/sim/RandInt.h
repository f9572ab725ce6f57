// The random draws of the server and the simulation, all from the process-wide generator.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iterator>

// A number from `low` to `high`, both included; `high` when the range is empty.
inline int RandInt(int low, int high) {
    const int64_t width = int64_t{high} - low;
    if (width < 1) return high;
    const int64_t upper = (lrand48() << 15) & 0x7FFF8000;
    const int64_t lower = lrand48() & 0xFFFF;
    return static_cast<int>(low + (upper + lower) % (width + 1));
}

// One element of a container that is not empty.
template <typename Container>
const auto& RandElement(const Container& container) {
    return *std::next(container.begin(), lrand48() % static_cast<long>(container.size()));
}

// One of the numbers, or `none` when there are none.
template <typename Container>
int RandElementOr(const Container& numbers, int none) {
    return numbers.empty() ? none : RandElement(numbers);
}
