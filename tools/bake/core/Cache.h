// Results of costly work, kept as files named after the hash of their inputs.
// Any number of bakers may share the folder, and it may be deleted at any time.
#pragma once

#include "bake/core/Disk.h"

namespace bake {

class Cache {
public:
    explicit Cache(Path folder) : m_folder(std::move(folder)) {}

    std::optional<std::string> find(const std::string& hash) const { return readFile(pathOf(hash)); }
    void store(const std::string& hash, std::string_view bytes) const { writeFile(pathOf(hash), bytes); }

private:
    Path pathOf(const std::string& hash) const { return m_folder / hash.substr(0, 2) / hash; }

    Path m_folder;
};

}  // namespace bake
