/*
 * Lists the sections and keys of the .ini and .conf files in the content folder and writes the
 * list to one output. Values are left out. The files come sorted from findFiles, so the same
 * content gives the same text.
 */
#include "bake/config/LayoutStep.h"

#include <sstream>

#include "bake/core/Disk.h"

namespace bake {
namespace {

bool isConfiguration(const Path& file) {
    const std::string name = file.filename().string();
    return name.ends_with(".ini") || name.ends_with(".conf");
}

std::string_view withoutSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // Blank text must end here, since substr would throw for a start of npos. The result is a view
    // into the argument, which has to outlive it.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// One line a key: "FILE\tSECTION\tKEY", the file by its name alone, as the game looks it up.
void recordConfigLayouts(const Path& content, Outputs& outputs) {
    std::ostringstream layout;
    for (const Path& file : findFiles(content)) {
        if (!isConfiguration(file)) continue;
        std::istringstream text(readFile(file).value_or(""));
        std::string section;
        bool inSection = false;
        for (std::string line; std::getline(text, line);) {
            const std::string_view trimmed = withoutSpaces(line);
            if (trimmed.starts_with('[') && trimmed.find(']') != std::string_view::npos) {
                section = trimmed.substr(1, trimmed.find(']') - 1);
                inSection = true;
                // A row with an empty key records the section even when it has no keys.
                layout << file.filename().string() << '\t' << section << "\t\n";
            } else if (inSection && !trimmed.starts_with('#') && !trimmed.starts_with(';') &&
                       trimmed.find('=') != std::string_view::npos) {
                layout << file.filename().string() << '\t' << section << '\t'
                       << withoutSpaces(trimmed.substr(0, trimmed.find('='))) << '\n';
            }
        }
    }
    outputs.write("config.layout", layout.str());
}

}  // namespace bake
