// Makes digit labels from strips of equal cells.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class DigitLabel;
}

class Number_QX_Helper {
public:
    Number_QX_Helper() = delete;

    // The strip holds `cells` consecutive characters.
    static engine::DigitLabel* createNumberLabel(std::string_view text, std::string_view strip, char first = '0',
                                                 int cells = 10);
    static engine::DigitLabel* createNumberLabel(int64_t number, std::string_view strip);

    // The coins of a catch, smaller for a cheap fish.
    static engine::DigitLabel* createFishScore(std::string_view text, int worth, bool doubled);
};
