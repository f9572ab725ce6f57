// Whole-file reads and writes, and finding sources.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bake {

using Path = std::filesystem::path;

std::optional<std::string> readFile(const Path& path);

// Creates the folders and replaces the file by a rename, so that no reader sees half of it.
bool writeFile(const Path& path, std::string_view bytes);

// The files below a folder, sorted; `extension` is such as ".json", or empty for all.
std::vector<Path> findFiles(const Path& folder, std::string_view extension = {});

// Reads JSON that may have comments and trailing commas; on failure says why in `error`.
std::optional<Json::Value> readJson(const Path& path, std::string& error);

}  // namespace bake
