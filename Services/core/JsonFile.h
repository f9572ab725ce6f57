// A service's state: one JSON object of records by key. It is kept as a file written whole now and then, NAME, and
// the changes made since, appended to NAME.log, so that a change costs what it changes, not what the file holds.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Services/core/ChangeLog.h"

namespace services {

std::optional<std::string> readFile(const std::filesystem::path& path);

// Null when the text does not parse.
Json::Value parseJson(const std::string& text);
std::string compactJson(const Json::Value& value);

class JsonFile {
public:
    // A file written whole that does not hold an object of objects is set aside as NAME.bad, a log of which a whole
    // line is damaged as NAME.log.bad once the rest is written whole. A file of before, which had no log, is read as
    // it is.
    explicit JsonFile(std::filesystem::path path);
    // Leaves the file whole, with no log, for an operator to read or change by hand while the services are stopped.
    ~JsonFile();
    JsonFile(const JsonFile&) = delete;
    JsonFile& operator=(const JsonFile&) = delete;

    // The records as the services would find them at a start, read without changing anything; null when neither
    // file is there. For those who look at a state from outside.
    static Json::Value read(const std::filesystem::path& path);

    // The record under a key, or null.
    const Json::Value& operator[](const std::string& key) const { return m_records[key]; }
    const Json::Value& records() const { return m_records; }

    // Adds or replaces one record, or all of an object's, on the disk before they return true. When they cannot be
    // written, nothing changes.
    bool put(const std::string& key, const Json::Value& record);
    bool putAll(const Json::Value& records);

private:
    bool store(const Json::Value& change);
    bool writeWhole();
    bool writeFile();
    size_t logBytesBeforeWritingWhole() const;

    std::filesystem::path m_path;
    ChangeLog m_log;
    size_t m_wholeBytes = 0;
    Json::Value m_records{Json::objectValue};
};

}  // namespace services
