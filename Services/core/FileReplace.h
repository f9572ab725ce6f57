// Writes a file whole or not at all: the text goes into a new temporary file beside it, made for this write alone
// (never one that was there, nor through a link), which then takes the file's name. Only its owner may read it.
#pragma once

#include <filesystem>
#include <string_view>

namespace services {

// False, with nothing left behind and the old file as it was, when it cannot be done.
bool replaceFile(const std::filesystem::path& path, std::string_view text);

}  // namespace services
