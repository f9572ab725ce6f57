/*
 * Loads an XML property list with pugixml and converts its top dictionary recursively into JSON
 * values.
 */
#include "engine/storage/PropertyList.h"

#include <pugixml.hpp>

#include "engine/core/Content.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// The top dictionary is depth 0, so an element at depth 17 becomes null, which bounds the
// recursion.
constexpr int kDeepest = 16;

Json::Value convert(pugi::xml_node element, int depth) {
    const std::string_view kind = element.name();
    if (depth > kDeepest) return {};
    if (kind == "dict") {
        Json::Value entries = Json::objectValue;
        // A key's value is the node right after it: <key>a</key><string>1</string> gives {"a":
        // "1"}. A repeated key keeps its last value.
        for (pugi::xml_node key : element.children("key"))
            entries[key.child_value()] = convert(key.next_sibling(), depth + 1);
        return entries;
    }
    if (kind == "array") {
        Json::Value items = Json::arrayValue;
        for (pugi::xml_node item : element.children()) items.append(convert(item, depth + 1));
        return items;
    }
    // Numbers stay text too: <integer>5</integer> gives "5".
    return element.child_value();
}

}  // namespace

std::optional<Json::Value> readPropertyList(std::string_view name) {
    const auto text = Files::read(name);
    if (!text) return std::nullopt;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    // A missing plist gives a null node, whose child is null as well.
    const pugi::xml_node dictionary = document.child("plist").child("dict");
    if (parsed && dictionary) return convert(dictionary, 0);
    reportBroken(name, parsed ? "not a property list" : parsed.description());
    return std::nullopt;
}

}  // namespace engine
