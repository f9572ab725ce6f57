/*
 * Expands a pattern from left to right. formatArguments copies the plain text, parsePlaceholder
 * checks what follows each percent sign, and the print overload for the argument's type writes the
 * value. The pattern given to snprintf is rebuilt from the checked parts with a conversion that
 * fits the argument, so the two cannot disagree.
 */
#include "foundation/text/Format.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "foundation/text/TextUtils.h"

namespace {

// Widths and precisions of more digits are not placeholders, which also bounds what one can write.
constexpr size_t kMaxNumberDigits = 2;

struct Placeholder {
    std::string_view flags;
    std::string_view width;
    std::string_view precision;  // With its point.
    char conversion = 0;
    size_t length = 0;

    bool isOneOf(std::string_view conversions) const { return conversions.find(conversion) != std::string_view::npos; }
};

// Removes from the front of the text, and returns, up to `most` of the given characters.
std::string_view take(std::string_view& text, std::string_view characters, size_t most) {
    // When every character matches, the search gives npos; `most` and then substr bound it.
    const std::string_view taken = text.substr(0, std::min(text.find_first_not_of(characters), most));
    text.remove_prefix(taken.size());
    return taken;
}

// `text` begins with "%". The space flag is left out, so that "50% done" is plain text.
std::optional<Placeholder> parsePlaceholder(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789";
    std::string_view rest = text.substr(1);
    Placeholder placeholder;
    placeholder.flags = take(rest, "-+0", 3);
    placeholder.width = take(rest, kDigits, kMaxNumberDigits);
    // The point counts towards the limit of three characters. A second point, as in "%.2.f", is
    // taken too, and the check below refuses it.
    if (rest.starts_with('.')) placeholder.precision = take(rest, ".0123456789", 1 + kMaxNumberDigits);
    // Length modifiers are dropped here because print for integers adds its own "ll".
    take(rest, "hlz", 2);
    if (rest.empty() || placeholder.precision.find('.', 1) != std::string_view::npos) return std::nullopt;
    placeholder.conversion = rest.front();
    // For "%02d.png" the rest is "d.png", so the length is 8 - 5 + 1 = 4.
    placeholder.length = text.size() - rest.size() + 1;
    return placeholder.isOneOf("diuxXfgs") ? std::optional(placeholder) : std::nullopt;
}

template <class Number>
std::string printNumber(const Placeholder& placeholder, std::string_view conversion, Number number) {
    std::string pattern = "%";
    pattern.append(placeholder.flags).append(placeholder.width).append(placeholder.precision).append(conversion);
    // The first call only measures. The second may write one byte more than the text's size, the
    // closing zero, which lands on the string's own terminator.
    std::string text(std::snprintf(nullptr, 0, pattern.c_str(), number), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern.c_str(), number);
    return text;
}

std::string print(const Placeholder& placeholder, double number) {
    if (placeholder.isOneOf("fg")) return printNumber(placeholder, {&placeholder.conversion, 1}, number);
    // An empty placeholder drops flags, width and precision: 2.5 for "%5d" is written as "2.5".
    return printNumber({}, "g", number);
}

std::string print(const Placeholder& placeholder, int64_t number) {
    if (placeholder.isOneOf("fg")) return print(placeholder, static_cast<double>(number));
    if (placeholder.isOneOf("s")) return std::to_string(number);
    // The conversions i and u print as d, so -1 for "%u" stays "-1". Hexadecimal shows a negative
    // number in all 64 bits.
    const char conversion = placeholder.isOneOf("xX") ? placeholder.conversion : 'd';
    return printNumber(placeholder, std::string("ll") + conversion, static_cast<long long>(number));
}

std::string print(const Placeholder& placeholder, std::string_view text) {
    if (!placeholder.isOneOf("s")) return std::string(text);
    // Precision counts bytes, not characters. A point without digits reads as 0 and leaves no
    // text.
    if (!placeholder.precision.empty()) text = text.substr(0, leadingNumber(placeholder.precision.substr(1)));
    const size_t width = leadingNumber(placeholder.width);
    // The min keeps the unsigned subtraction from wrapping when the text is wider than the field.
    const std::string padding(width - std::min(width, text.size()), ' ');
    const bool flushLeft = placeholder.flags.find('-') != std::string_view::npos;
    return flushLeft ? std::string(text) + padding : padding + std::string(text);
}

}  // namespace

std::string formatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    auto argument = arguments.begin();
    for (size_t percent; (percent = pattern.find('%')) != std::string_view::npos;) {
        text += pattern.substr(0, percent);
        pattern.remove_prefix(percent);
        const std::optional<Placeholder> placeholder = parsePlaceholder(pattern);
        // An argument is used up only by an accepted placeholder, so "50% done %d" with 7 gives
        // "50% done 7".
        if (placeholder && argument != arguments.end()) {
            text += std::visit([&](auto value) { return print(*placeholder, value); }, *argument++);
            pattern.remove_prefix(placeholder->length);
        } else {
            text += '%';
            // Only the percent sign is removed from a refused placeholder; the characters after it
            // are scanned again as ordinary text.
            pattern.remove_prefix(pattern.starts_with("%%") ? 2 : 1);
        }
    }
    return text += pattern;
}
