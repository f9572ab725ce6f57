// Reads and writes the fixed-size, zero-terminated texts inside records.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// A text that does not fit is cut off.
template <size_t Size>
void setRecordText(std::array<char, Size>& field, std::string_view text) {
    field.fill('\0');
    text.copy(field.data(), Size - 1);
}

template <size_t Size>
std::string_view recordText(const std::array<char, Size>& field) {
    return {field.begin(), std::ranges::find(field, '\0')};
}
