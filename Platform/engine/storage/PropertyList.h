// XML property lists, read into JSON values: dictionaries, arrays, and text for everything else.
#pragma once

#include <json/json.h>

#include <optional>
#include <string_view>

namespace engine {

// The list's one dictionary; reports a file that is missing or broken.
std::optional<Json::Value> readPropertyList(std::string_view name);

}  // namespace engine
