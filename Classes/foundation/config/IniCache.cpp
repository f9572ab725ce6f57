/*
 * Parses each ini file into a shared map on first use and answers later look-ups from there. The
 * typed getters go through GetValueConf, the setters through AddConfNameInfo; a change stays in
 * memory until FlushConf writes it. The error code is one for all files and starts afresh with
 * each GetConfFileInfo, so it must be read right after the call it concerns. A file must be listed
 * as external, and the folder set, before its first look-up, since a cached copy is not opened
 * again.
 */
#include "foundation/config/IniCache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/storage/Files.h"
#include "foundation/Trace.h"
#include "foundation/config/ECFile.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/text/TextUtils.h"

namespace {

ConfError g_iConfErrorCode = ConfError::None;

std::map<std::string, ConfFileInfo>& cachedFiles() {
    static std::map<std::string, ConfFileInfo> files;
    return files;
}

std::string g_strExternalResourcePath;
std::set<std::string> g_externalFiles;

ECFile openFile(const std::string& name) {
    const bool external = g_externalFiles.contains(name);
    return {external ? g_strExternalResourcePath + name : name, external};
}

// A line without "=" is both its own key and its own value.
ConfNameInfo parseEntry(std::string_view line) {
    const size_t equals = line.find('=');
    const std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
    return {std::string(DeleteSpaceString(line.substr(0, equals))), std::string(DeleteSpaceString(value))};
}

// Nothing when an entry comes before the first section.
std::optional<std::vector<ConfSecInfo>> parseSections(ECFile& file) {
    std::vector<ConfSecInfo> sections;
    for (std::string line; file.GetFileLine(line);) {
        if (line.starts_with('#')) continue;
        // A line that opens with "[" but has no "]" is no section and is treated as an entry.
        if (const size_t close = line.find(']'); line.starts_with('[') && close != std::string_view::npos) {
            sections.push_back({line.substr(1, close - 1), {}});
        } else if (sections.empty()) {
            return std::nullopt;
        } else {
            sections.back().entries.push_back(parseEntry(line));
        }
    }
    return sections;
}

// Takes the first entry of that key in a section and, when its value is empty, goes on to the next
// matching section. With no section name given, "k=" in [A] and "k=5" in [B] yield "5". The
// pointer leads into the cache and lasts only until the file's entries change or are cleared.
const std::string* findValue(const ConfFileInfo& file, std::string_view key, std::string_view sectionName) {
    for (const ConfSecInfo& section : file.sections) {
        if (!sectionName.empty() && section.name != sectionName) continue;
        const auto entry = std::ranges::find(section.entries, key, &ConfNameInfo::key);
        if (entry != section.entries.end() && !entry->value.empty()) return &entry->value;
    }
    return nullptr;
}

// The reference is good only until the list next grows, which may move its items.
template <class Item>
Item& findOrAdd(std::vector<Item>& items, std::string_view name, std::string Item::*nameField) {
    const auto found = std::ranges::find(items, name, nameField);
    if (found != items.end()) return *found;
    items.emplace_back().*nameField = name;
    return items.back();
}

}  // namespace

const ConfFileInfo* GetConfFileInfo(const std::string& file) {
    g_iConfErrorCode = ConfError::None;
    if (const auto cached = cachedFiles().find(file); cached != cachedFiles().end()) return &cached->second;

    ECFile source = openFile(file);
    auto sections = parseSections(source);
    // A missing file parses as a list without sections, so the open check is needed as well. A
    // failure is not cached: the next look-up tries the file again.
    if (!source.IsFileOpen() || !sections) {
        g_iConfErrorCode = source.IsFileOpen() ? ConfError::EntryBeforeSection : ConfError::CannotOpen;
        return nullptr;
    }
    // Loading other files does not move this map element, so the pointer holds until the file is
    // cleared.
    return &(cachedFiles()[file] = {file, std::move(*sections)});
}

ConfError GetValueConf(std::string& out, std::string_view key, const std::string& file, std::string_view section,
                       std::string_view fallback) {
    // Set first, so that a file error and a missing key both leave the fall-back in place.
    out = fallback;
    if (const ConfFileInfo* info = GetConfFileInfo(file)) {
        if (const std::string* value = findValue(*info, key, section)) {
            out = *value;
        } else {
            g_iConfErrorCode = ConfError::KeyNotFound;
        }
    }
    return g_iConfErrorCode;
}

std::string GetStr(std::string_view key, const std::string& file, std::string_view section) {
    std::string value;
    GetValueConf(value, key, file, section);
    return value;
}

int GetInt(std::string_view key, const std::string& file, std::string_view section) {
    return static_cast<int>(leadingNumber(GetStr(key, file, section)));
}

short GetShort(std::string_view key, const std::string& file, std::string_view section) {
    // Keeps the low 16 bits: 70000 comes out as 4464.
    return static_cast<short>(GetInt(key, file, section));
}

// Reads the number as written, while ReadIni_QX_Helper::readFloat divides by 100: "50" is 50 here
// and 0.5 there.
float GetFloat(std::string_view key, const std::string& file, std::string_view section) {
    return std::strtof(GetStr(key, file, section).c_str(), nullptr);
}

unsigned long GetHex(std::string_view key, const std::string& file, std::string_view section) {
    // Base 16 takes the digits with or without a prefix: "1F" and "0x1F" are both 31.
    return std::strtoul(GetStr(key, file, section).c_str(), nullptr, 16);
}

std::vector<std::string> GetConfAllSecName(const std::string& file) {
    std::vector<std::string> names;
    if (const ConfFileInfo* info = GetConfFileInfo(file)) {
        for (const ConfSecInfo& section : info->sections) names.push_back(section.name);
    }
    return names;
}

ConfError GetConfErrorCode() {
    return g_iConfErrorCode;
}

void ClearConfInfo(const std::string& file) {
    // This also drops changes that were not flushed, and ends the life of pointers got from
    // GetConfFileInfo.
    cachedFiles().erase(file);
}

void AddConfNameInfo(const ConfNameInfo& entry, const std::string& file, std::string_view section) {
    // A file that is missing or does not parse starts out empty here, so a later flush writes only
    // what was set.
    if (!GetConfFileInfo(file)) cachedFiles()[file].name = file;
    // An empty section name means a section with that very name here, not a search through all of
    // them.
    ConfSecInfo& target = findOrAdd(cachedFiles()[file].sections, section, &ConfSecInfo::name);
    findOrAdd(target.entries, entry.key, &ConfNameInfo::key) = entry;
}

void SetValueConf(std::string_view value, std::string_view key, const std::string& file, std::string_view section) {
    AddConfNameInfo({std::string(key), std::string(value)}, file, section);
}

void SetValueConf(int value, std::string_view key, const std::string& file, std::string_view section) {
    SetValueConf(std::to_string(value), key, file, section);
}

void SetValueConf(float value, std::string_view key, const std::string& file, std::string_view section) {
    // Stored with six decimals: 0.5 becomes "0.500000".
    SetValueConf(std::to_string(value), key, file, section);
}

// Writes the text anew from the cache, so comments and empty lines of the source are not kept, and
// a line "abc" comes back as "abc = abc". False when the file is not in the cache or the write
// fails.
bool FlushConf(const std::string& file) {
    const auto cached = cachedFiles().find(file);
    if (cached == cachedFiles().end()) return false;
    std::string text;
    for (const ConfSecInfo& section : cached->second.sections) {
        text += "[" + section.name + "]\n";
        for (const ConfNameInfo& entry : section.entries) text += entry.key + " = " + entry.value + "\n";
    }
    if (g_externalFiles.contains(file)) return engine::Files::writePath(g_strExternalResourcePath + file, text);
    return LocalData_QX_Helper::writeFileByName(file, text);
}

void SetExternalPath(const std::string& folder) {
    // The folder and file name are simply joined elsewhere, so the slash must be there. An empty
    // folder stays empty, or names would start at the root.
    g_strExternalResourcePath = folder.empty() || folder.ends_with('/') ? folder : folder + '/';
}

const std::string& GetExternalPath() {
    return g_strExternalResourcePath;
}

void AddExternalConfFile(const std::string& file) {
    g_externalFiles.insert(file);
}

bool CheckLocalDir(const std::string& path) {
    trace("add path: ", path);
    std::error_code error;
    // The call also returns false for a folder that already exists, so only the error code tells a
    // failure.
    if (std::filesystem::create_directories(path, error)) trace(path, "  no exsit --  create !");
    return !error;
}
