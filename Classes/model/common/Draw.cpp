/*
 * Builds number lists and texts from single draws.
 */
#include "model/common/Draw.h"

#include <algorithm>

std::vector<int> drawDistinct(size_t count, size_t limit) {
    std::vector<int> drawn;
    // Repeats are drawn again, so the target is capped at `limit`: asking for 5 numbers below 3
    // would otherwise never end.
    while (drawn.size() < std::min(count, limit)) {
        const int number = drawBelow(limit);
        if (std::ranges::find(drawn, number) == drawn.end()) drawn.push_back(number);
    }
    return drawn;
}

std::string drawText(size_t length, std::string_view alphabet) {
    std::string text(length, ' ');
    for (char& letter : text) letter = alphabet[drawBelow(alphabet.size())];
    return text;
}
