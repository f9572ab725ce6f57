// JSON text to values and back, without exceptions.
#pragma once

#include <json/json.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Comments and trailing commas are allowed. `error`, when given, receives the reason of a failure.
std::optional<Json::Value> parseJson(std::string_view text, std::string* error = nullptr);
// One line, with UTF-8 text as it stands.
std::string compactJson(const Json::Value& value);
// A content file that holds one object; reports a file that is missing or broken.
std::optional<Json::Value> readJsonContent(std::string_view name);

}  // namespace engine
