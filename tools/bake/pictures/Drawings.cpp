/*
 * Parses every SVG file below the art folder once, up front, and then answers which file a name or
 * an id refers to. A file that cannot be used stays in the index with its fault, so that whoever
 * asks for it can report why. The element handles point into the documents, which stay in place
 * inside the map.
 */
#include "bake/pictures/Drawings.h"

#include <algorithm>

namespace bake {

namespace {

constexpr std::string_view kSharedFolders[] = {"shared/", "kit/", "icons/"};

void indexElements(pugi::xml_node node, Drawing& drawing) {
    // The first element with an id keeps it; a repeat marks the whole drawing as faulty.
    if (const auto id = node.attribute("id"); id && !drawing.elements.emplace(id.value(), node).second) {
        drawing.fault = std::string("the id \"") + id.value() + "\" is used twice";
    }
    if (node.name() == std::string_view("xi:include")) drawing.includes.push_back(node.attribute("href").value());
    for (pugi::xml_node child : node.children()) indexElements(child, drawing);
}

void load(Drawing& drawing) {
    const std::string text = readFile(drawing.path).value_or("");
    const pugi::xml_parse_result result = drawing.document.load_buffer(text.data(), text.size());
    if (!result) {
        const auto line = std::ranges::count(std::string_view(text).substr(0, result.offset), '\n') + 1;
        drawing.fault = "line " + std::to_string(line) + ": " + result.description();
    }
    const pugi::xml_node root = drawing.document.document_element();
    indexElements(root, drawing);
    for (const auto value : root.child("defaults").attributes()) drawing.defaults[value.name()] = value.value();
}

}  // namespace

Drawings::Drawings(const Path& art) : m_art(art) {
    for (const Path& path : findFiles(art, ".svg")) {
        Drawing& drawing = m_files[path.lexically_normal()];
        drawing.path = path;
        drawing.name = path.lexically_relative(art).string();
        load(drawing);
    }
    for (std::string_view folder : kSharedFolders) {
        for (const auto& [path, drawing] : m_files) {
            if (!drawing.name.starts_with(folder)) continue;
            // Emplacing keeps the first owner of an id, so the order of kSharedFolders is also the
            // order of precedence, and within a folder the paths decide.
            for (const auto& [id, element] : drawing.elements) m_shared.emplace(id, &drawing);
        }
    }
}

const Drawing* Drawings::find(std::string_view name, const Path& askingFile) const {
    for (const Path& folder : {askingFile.parent_path(), m_art}) {
        // The keys are normalized paths, so a name with ".." in it must be normalized too before
        // it can match.
        if (const auto found = m_files.find((folder / name).lexically_normal()); found != m_files.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

const Drawing* Drawings::findDefinition(std::string_view id, const Drawing* user) const {
    if (user) {
        const auto answers = [&](const Drawing* file) {
            // A faulty file counts as an answer even without the id. Otherwise the search would go
            // on to a shared element of the same name and hide the fault. Callers therefore have
            // to look at the fault before they use the id.
            return file && (file->elements.contains(id) || !file->fault.empty());
        };
        if (answers(user)) return user;
        // Only the user's own includes are searched, not the includes of those files.
        for (const std::string& name : user->includes) {
            if (const Drawing* included = find(name, user->path); answers(included)) return included;
        }
    }
    const auto found = m_shared.find(id);
    return found == m_shared.end() ? nullptr : found->second;
}

}  // namespace bake
