// Writes a file whole or not at all: the text goes into a new temporary file beside it, made for this write alone
// (never one that was there, nor through a link), which then takes the file's name. Only its owner may read it.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace services {

// False, with nothing left behind and the old file as it was, when it cannot be done. The new file's data is on the
// disk before it takes the name; `beforeRename` runs then (to keep the old file under another name; when it returns
// false, nothing is renamed), and the name lasts (the folder synced) before it returns true. `renamed`, when given,
// tells whether the new file took the name, as it may have though the folder's sync failed: the file on the disk is
// then the new one, whether or not its name lasts.
bool replaceFile(const std::filesystem::path& path, std::string_view text,
                 const std::function<bool()>& beforeRename = {}, bool* renamed = nullptr);

}  // namespace services
