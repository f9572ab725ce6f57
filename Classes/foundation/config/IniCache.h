// The process-wide cache of parsed ini files. In its dialect "#" opens a comment line, a value runs from the first "="
// to the end of the line, an empty value counts as missing, and an entry before the first section spoils the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ConfNameInfo {
    std::string key;
    std::string value;
};

struct ConfSecInfo {
    std::string name;
    std::vector<ConfNameInfo> entries;
};

struct ConfFileInfo {
    std::string name;
    std::vector<ConfSecInfo> sections;
};

enum class ConfError { None = 0, CannotOpen = 1, EntryBeforeSection = 2, KeyNotFound = 3 };

// Key, file, section; an empty section name searches every section. What is missing reads as the fall-back or 0.
ConfError GetValueConf(std::string& out, std::string_view key, const std::string& file, std::string_view section,
                       std::string_view fallback = {});
std::string GetStr(std::string_view key, const std::string& file, std::string_view section);
int GetInt(std::string_view key, const std::string& file, std::string_view section);
short GetShort(std::string_view key, const std::string& file, std::string_view section);
float GetFloat(std::string_view key, const std::string& file, std::string_view section);
unsigned long GetHex(std::string_view key, const std::string& file, std::string_view section);

// Parses the file on first use. Null on an error, which `GetConfErrorCode` names.
const ConfFileInfo* GetConfFileInfo(const std::string& file);
std::vector<std::string> GetConfAllSecName(const std::string& file);
ConfError GetConfErrorCode();

// Makes the next look-up read the file again. Loaders call it first, so that a fresh download takes effect.
void ClearConfInfo(const std::string& file);

// These change or add an entry in the cached copy only. `FlushConf` writes that copy to the writable folder, or an
// external file back to where it came from.
void AddConfNameInfo(const ConfNameInfo& entry, const std::string& file, std::string_view section);
void SetValueConf(std::string_view value, std::string_view key, const std::string& file, std::string_view section);
void SetValueConf(int value, std::string_view key, const std::string& file, std::string_view section);
void SetValueConf(float value, std::string_view key, const std::string& file, std::string_view section);
bool FlushConf(const std::string& file);

// A file that is listed as external is read from the external folder, not through the search paths.
void SetExternalPath(const std::string& folder);
const std::string& GetExternalPath();
void AddExternalConfFile(const std::string& file);
// Makes the missing folders of a path; false when it cannot.
bool CheckLocalDir(const std::string& path);
