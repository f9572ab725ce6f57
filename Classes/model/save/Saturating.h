// Arithmetic for counters and totals that stops at the ends of their type instead of wrapping round.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

// The nearest value that T can hold.
template <std::integral T>
constexpr T saturated(int64_t value) {
    if (std::cmp_less(value, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (std::cmp_greater(value, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

template <std::integral T>
constexpr T saturatingSum(T value, int64_t amount) {
    T sum{};
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// value - amount
template <std::integral T>
constexpr T saturatingDifference(T value, int64_t amount) {
    T difference{};
    if (!__builtin_sub_overflow(value, amount, &difference)) return difference;
    return amount > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// total += amount
template <std::integral T>
constexpr void addSaturating(T& total, int64_t amount) {
    total = saturatingSum(total, amount);
}

// value * percent / 100, stopping at the ends of int64_t.
constexpr int64_t percentOf(int64_t value, int64_t percent) {
    const __int128 share = static_cast<__int128>(value) * percent / 100;
    if (share > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (share < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(share);
}
