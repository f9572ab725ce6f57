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

// total += amount
template <std::integral T>
constexpr void addSaturating(T& total, int64_t amount) {
    total = saturatingSum(total, amount);
}
