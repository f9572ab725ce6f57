// Digits in other bases, and buffers of whole words.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The upper-case hexadecimal digit of 0 to 15; 255 for anything larger.
constexpr uint8_t hex2str(unsigned digit) {
    return digit < 16 ? "0123456789ABCDEF"[digit] : 255;
}

// The value in base 2 to 16, in lower case.
inline std::string itoa(unsigned value, int base) {
    char digits[std::numeric_limits<unsigned>::digits];
    return {digits, std::to_chars(digits, std::end(digits), value, std::clamp(base, 2, 16)).ptr};
}

// Zeroed room for a text of this length and its closing zero, in whole 32-bit words.
inline std::vector<uint8_t> CharToArray(size_t length) {
    return std::vector<uint8_t>(length / 4 * 4 + 4);
}
