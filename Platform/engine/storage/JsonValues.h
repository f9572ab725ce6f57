// The engine's values as content files write them. Like jsoncpp's own conversions, these throw Json::Exception on a
// value of the wrong kind; a reader catches it once, and reports the file.
#pragma once

#include <json/json.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

// [x, y], or one number for both.
inline Point toPoint(const Json::Value& value) {
    return value.isArray() ? Point{value[0].asFloat(), value[1].asFloat()} : Point{value.asFloat(), value.asFloat()};
}

inline Size toSize(const Json::Value& value) {
    return {toPoint(value).x, toPoint(value).y};
}

// One channel of "#rrggbb" or "#rrggbbaa"; one that is left out is full.
inline uint8_t colorChannel(const Json::Value& value, size_t channel) {
    const std::string text = value.asString();
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) Json::throwRuntimeError("bad colour " + text);
    if (1 + 2 * channel >= text.size()) return 255;
    return static_cast<uint8_t>(std::strtol(text.substr(1 + 2 * channel, 2).c_str(), nullptr, 16));
}

inline Color toColor(const Json::Value& value) {
    return {colorChannel(value, 0), colorChannel(value, 1), colorChannel(value, 2)};
}

// The enumerator that stands where the value does among the names.
template <typename Enum>
Enum toChoice(const Json::Value& value, std::initializer_list<std::string_view> names) {
    const auto found = std::ranges::find(names, value.asString());
    if (found == names.end()) Json::throwRuntimeError("unknown word " + value.asString());
    return static_cast<Enum>(found - names.begin());
}

}  // namespace engine
