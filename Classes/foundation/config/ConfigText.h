// What a configuration file must be to be read: ini text whose every line is a section, an entry or a comment, with a
// section before the first entry. Its layout, the sections and their keys, tells a whole file from a cut one.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

class ConfigText {
public:
    using Layout = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;

    // ".ini" or ".conf", perhaps followed by ".zyjm".
    static bool isConfigName(std::string_view name);

    // Why the text is no configuration; empty when it is one.
    static std::string faultOf(std::string_view text);
    // The keys of each section, of a text that is a configuration.
    static Layout layoutOf(std::string_view text);
    // The first section or key of the layout that the text lacks, as "[SECTION] KEY"; empty when there is none.
    static std::string firstLacking(const Layout& wanted, const Layout& text);

    // Why the text may not take the place of the packaged one: it is no configuration, or it lacks one of its
    // sections or keys. Empty when it may.
    static std::string faultAsReplacement(std::string_view text, std::string_view packaged);
};
