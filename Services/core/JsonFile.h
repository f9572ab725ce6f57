// A service's state: one JSON object of records by key. It is kept as a file written whole now and then, NAME, and
// the changes made since, appended to NAME.log, so that a change costs what it changes, not what the file holds.
// Each time the file is written whole, the one before is kept as NAME.prev with its log as NAME.log.prev, so that a
// file found damaged is made again from the generation before it and the logs since.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Services/core/ChangeLog.h"

namespace services {

// A file's text, when it is a file of at most kMostStateFileBytes, not reached through a link.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Null when the text does not parse.
Json::Value parseJson(const std::string& text);
std::string compactJson(const Json::Value& value);

class JsonFile {
public:
    // A file written whole that is damaged (no object of objects, or its check does not hold) is set aside as
    // NAME.bad and the state made from the generation before; a log of which a whole line is damaged is copied to
    // NAME.log.bad and the rest written whole, the log taking its previous name as at any fold. Anything else than a
    // file under either name is set aside. A file of before, which had no log nor check, is read as it is.
    explicit JsonFile(std::filesystem::path path);
    // Leaves the file whole, with no log, for an operator to read or change by hand while the services are stopped.
    ~JsonFile();
    JsonFile(const JsonFile&) = delete;
    JsonFile& operator=(const JsonFile&) = delete;

    // The records as the services would find them at a start, read without changing anything; null when no file of
    // the state is there. For those who look at a state from outside.
    static Json::Value read(const std::filesystem::path& path);

    // The record under a key, or null.
    const Json::Value& operator[](const std::string& key) const { return m_records[key]; }
    const Json::Value& records() const { return m_records; }
    // Whether the start found damage, and made the records from what was left.
    bool foundDamage() const { return m_foundDamage; }

    // Adds or replaces one record, or all of an object's, on the disk before they return true. When they cannot be
    // written, nothing changes.
    bool put(const std::string& key, const Json::Value& record);
    bool putAll(const Json::Value& records);

private:
    bool logTakes(const std::string& line) const;
    bool store(const std::string& line, bool& inFile);
    bool writeWhole(bool logRefused = false, bool* renamed = nullptr);
    bool writeAgain();
    bool takeInPreviousLog();
    std::string wholeText(uint64_t generation) const;
    size_t logBytesBeforeWritingWhole() const;

    std::filesystem::path m_path;
    ChangeLog m_log;
    size_t m_wholeBytes = 0;
    uint64_t m_generation = 0;  // Of the file written whole, which the log's changes apply over.
    bool m_foundDamage = false;
    // The file written whole holds a change that was refused: it took its name, and the folder's sync then failed.
    bool m_refusedInFile = false;
    Json::Value m_records{Json::objectValue};
};

}  // namespace services
