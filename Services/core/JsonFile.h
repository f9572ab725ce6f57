// A service's state: one JSON object of records by key, kept in a file that is replaced whole.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <optional>
#include <string>

namespace services {

std::optional<std::string> readFile(const std::filesystem::path& path);

// Null when the text does not parse.
Json::Value parseJson(const std::string& text);
std::string compactJson(const Json::Value& value);

class JsonFile {
public:
    // A file that does not hold an object of objects is set aside as NAME.bad.
    explicit JsonFile(std::filesystem::path path);

    // The record under a key, or null.
    const Json::Value& operator[](const std::string& key) const { return m_records[key]; }
    const Json::Value& records() const { return m_records; }

    // Adds or replaces one record, or all of an object's. When they cannot be written, nothing changes.
    bool put(const std::string& key, const Json::Value& record);
    bool putAll(const Json::Value& records);

private:
    bool write(const Json::Value& records) const;

    std::filesystem::path m_path;
    Json::Value m_records{Json::objectValue};
};

}  // namespace services
