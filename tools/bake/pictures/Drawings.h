// Every SVG file below Art/, parsed, with its elements indexed by id.
#pragma once

#include <pugixml.hpp>

#include "bake/core/Disk.h"
#include "bake/pictures/Template.h"

namespace bake {

struct Drawing {
    Path path;
    std::string name;   // Relative to Art/.
    std::string fault;  // Why it cannot be used, if so.
    pugi::xml_document document;
    std::map<std::string, pugi::xml_node, std::less<>> elements;
    Parameters defaults;
    std::vector<std::string> includes;
};

class Drawings {
public:
    explicit Drawings(const Path& art);

    // Looks beside the file that asks, and then from Art/.
    const Drawing* find(std::string_view name, const Path& askingFile) const;

    // The file that defines this id for `user`, which may be null: itself, one it includes, or a shared one.
    const Drawing* findDefinition(std::string_view id, const Drawing* user) const;

private:
    Path m_art;
    std::map<Path, Drawing> m_files;
    std::map<std::string, const Drawing*, std::less<>> m_shared;
};

}  // namespace bake
