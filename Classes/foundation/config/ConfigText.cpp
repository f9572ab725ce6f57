/*
 * Checks ini text line by line and compares the sections and keys of two texts. Both the fault
 * check and the layout go through the same line walk, so they agree on trimming, the byte-order
 * mark and what a section line is. A replacement must first pass the fault check; only then are
 * the two layouts compared. Nothing is kept between calls.
 */
#include "foundation/config/ConfigText.h"

#include <algorithm>
#include <functional>

#include "foundation/text/TextUtils.h"

namespace {

constexpr std::string_view kVariantSuffix = ".zyjm";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Calls `line` with each line's number and its text without line ends and surrounding spaces; stops at false.
void forEachLine(std::string_view text, const std::function<bool(size_t, std::string_view)>& line) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    size_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view next = text.substr(0, end);
        // A last line without a line end takes the whole rest. Adding 1 to npos would wrap to 0,
        // and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!next.empty() && (next.back() == '\r' || next.back() == ' ' || next.back() == '\t'))
            next.remove_suffix(1);
        while (!next.empty() && (next.front() == ' ' || next.front() == '\t')) next.remove_prefix(1);
        if (!line(++number, next)) return;
    }
}

bool isSection(std::string_view line) {
    return line.starts_with('[') && line.find(']') != std::string_view::npos;
}

// Needs a line that passed isSection. What follows the bracket is ignored: "[AB] x" has its "]" at
// 3, so two characters are taken, "AB".
std::string_view sectionName(std::string_view line) {
    return line.substr(1, line.find(']') - 1);
}

std::string_view keyOf(std::string_view line) {
    return DeleteSpaceString(line.substr(0, line.find('=')));
}

}  // namespace

bool ConfigText::isConfigName(std::string_view name) {
    if (name.ends_with(kVariantSuffix)) name.remove_suffix(kVariantSuffix.size());
    return name.ends_with(".ini") || name.ends_with(".conf");
}

std::string ConfigText::faultOf(std::string_view text) {
    // Taken as unsigned, because the bytes of UTF-8 letters are negative in a signed char and
    // would count as control characters.
    const auto isControl = [](unsigned char c) {
        return (c < ' ' && c != '\t' && c != '\r' && c != '\n') || c == 0x7f;
    };
    if (std::ranges::any_of(text, isControl)) return "it holds bytes that are no text";
    std::string fault;
    bool inSection = false;
    forEachLine(text, [&](size_t number, std::string_view line) {
        if (line.empty() || line.starts_with('#') || line.starts_with(';')) return true;
        // The assignment is also the return value: it notes the section and lets the walk go on.
        if (isSection(line)) return inSection = true;
        if (line.find('=') == std::string_view::npos || keyOf(line).empty()) {
            fault = "line " + std::to_string(number) + " is neither a section nor an entry";
        } else if (!inSection) {
            fault = "line " + std::to_string(number) + " is an entry before the first section";
        }
        return fault.empty();
    });
    // Reached without a fault by an empty text or one that holds only comments.
    if (fault.empty() && !inSection) fault = "it has no section";
    return fault;
}

ConfigText::Layout ConfigText::layoutOf(std::string_view text) {
    Layout layout;
    std::set<std::string, std::less<>>* keys = nullptr;
    forEachLine(text, [&](size_t, std::string_view line) {
        if (isSection(line)) {
            // Sections of the same name share one set of keys, and a section without entries is
            // still listed. The pointer stays valid because a map does not move its elements.
            keys = &layout[std::string(sectionName(line))];
        } else if (keys && !line.starts_with('#') && !line.starts_with(';') &&
                   line.find('=') != std::string_view::npos) {
            keys->emplace(keyOf(line));
        }
        return true;
    });
    return layout;
}

// Goes through the sorted names, not the order of the file. With [A] x, y wanted and only [A] x in
// the text, the result is "[A] y". Extra sections and keys in the text do not matter.
std::string ConfigText::firstLacking(const Layout& wanted, const Layout& text) {
    for (const auto& [section, keys] : wanted) {
        const auto found = text.find(section);
        if (found == text.end()) return "[" + section + "]";
        for (const std::string& key : keys) {
            if (!found->second.contains(key)) return "[" + section + "] " + key;
        }
    }
    return "";
}

std::string ConfigText::faultAsReplacement(std::string_view text, std::string_view packaged) {
    if (std::string fault = faultOf(text); !fault.empty()) return fault;
    const std::string lacking = firstLacking(layoutOf(packaged), layoutOf(text));
    return lacking.empty() ? "" : "it lacks " + lacking + " of the packaged file";
}
