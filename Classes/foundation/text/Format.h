// The one formatter for printf-style texts and names. A download can replace any table text, so each placeholder is
// checked against its argument and no pattern can make it read what is not there.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

using FormatArgument = std::variant<int64_t, double, std::string_view>;

std::string formatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

template <class Value>
FormatArgument toFormatArgument(const Value& value) {
    if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::is_floating_point_v<Value>) {
        return static_cast<double>(value);
    } else {
        return std::string_view(value);
    }
}

// Takes integers of any width, enumerators, floats and strings: formatText("GunVip_%d_%02d.png", style, barrels).
// Length modifiers do not matter. An argument of another kind than its placeholder is written in its plain form, a
// placeholder without an argument stays as it is written, and arguments left over are ignored.
template <class... Arguments>
std::string formatText(std::string_view pattern, const Arguments&... arguments) {
    return formatArguments(pattern, {toFormatArgument(arguments)...});
}
