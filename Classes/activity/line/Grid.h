// One cell of the 3 by 5 line card; row 0 is at the top and column 0 on the left.
#pragma once

#include <cstdint>

struct Grid {
    static constexpr int kRows = 3;
    static constexpr int kColumns = 5;

    int32_t row = 0;
    int32_t column = 0;

    constexpr bool onCard() const { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }
    // 0 to 14, row by row.
    constexpr int cell() const { return row * kColumns + column; }

    bool operator==(const Grid&) const = default;
};
static_assert(sizeof(Grid) == 8);
