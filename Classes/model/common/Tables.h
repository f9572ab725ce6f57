// Look-ups in the models' fixed tables with numbers that come from files, messages or screens.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

template <typename Table>
constexpr bool hasRow(const Table& table, int64_t index) {
    return index >= 0 && index < std::ssize(table);
}

// The row, or an all-zero one.
template <typename Table>
constexpr typename Table::value_type rowOrZero(const Table& table, int64_t index) {
    return hasRow(table, index) ? table[index] : typename Table::value_type{};
}

// The row, or the first one.
template <typename Table>
constexpr const typename Table::value_type& rowOrFirst(const Table& table, int64_t index) {
    return table[hasRow(table, index) ? index : 0];
}

// The index of the highest of the rising thresholds that the value reaches; 0 when it reaches none.
template <typename Table>
constexpr int levelReached(const Table& thresholds, int64_t value) {
    return std::max(0, static_cast<int>(std::ranges::upper_bound(thresholds, value) - thresholds.begin()) - 1);
}
