/*
 * Splits a line into words once, in the constructor, and turns option values into numbers only
 * when a caller asks for them. Taking an option removes it from the map, so `finish` must come
 * after the last `number`, `positive` or `glide` call: whatever is still there is reported. A bad
 * word or value is reported and reading goes on.
 */
#include "bake/audio/RecipeLine.h"

#include <charconv>
#include <sstream>

namespace bake {

RecipeLine::RecipeLine(const std::string& text, std::string where, Problems& problems)
    : m_where(std::move(where)), m_problems(problems) {
    std::istringstream stream(text);
    bool inSteps = false;
    for (std::string word; stream >> word && word[0] != '#';) {
        words += word + ' ';
        const size_t equals = word.find('=');
        // After the colon a word is a step even if it holds an equals sign, and a lone "|" is
        // dropped.
        if (inSteps) {
            if (word != "|") steps.push_back(word);
        } else if (word == ":") {
            inSteps = true;
        } else if (equals != word.npos) {
            m_options[word.substr(0, equals)] = word.substr(equals + 1);
        } else if (name.empty()) {
            (kind.empty() ? kind : name) = word;
        } else {
            fail('"' + word + "\" is out of place");
        }
    }
}

double RecipeLine::numberIn(std::string_view text) const {
    // Stays 1 when no number can be read; "12x" gives 12, along with the problem.
    double value = 1;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end()) fail('"' + std::string(text) + "\" is not a number");
    return value;
}

double RecipeLine::number(const std::string& key, double fallback) {
    const auto option = m_options.extract(key);
    return option ? numberIn(option.mapped()) : fallback;
}

double RecipeLine::positive(const std::string& key, double fallback) {
    const double value = number(key, fallback);
    if (value > 0) return value;
    fail(key + " must be above 0");
    return 1;
}

Glide RecipeLine::glide(const std::string& key) {
    Glide glide;
    if (const auto option = m_options.extract(key)) {
        for (const std::string& point : splitAt('>', option.mapped())) {
            glide.push_back(numberIn(point));
            if (glide.back() <= 0) fail(key + " must be above 0");
        }
    }
    return glide;
}

void RecipeLine::finish() const {
    for (const auto& [key, value] : m_options) fail('"' + key + "\" means nothing here");
}

std::vector<std::string> splitAt(char separator, const std::string& text) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    // Empty text gives no pieces, and a separator at the very end adds none: "900>" gives just
    // "900".
    for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
    return pieces;
}

}  // namespace bake
