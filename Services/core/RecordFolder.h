// A service's state kept as a folder of small files, one JSON object for each key, so that storing one record costs
// what that record does however many others there are. Only the keys are held in memory.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace services {

class RecordFolder {
public:
    // Made when missing; a link or anything else than a folder under its name is set aside first, so that nothing is
    // written elsewhere through it. A file that holds no object, or more than `mostRecordBytes`, is set aside as
    // NAME.bad when it is read.
    RecordFolder(std::filesystem::path folder, size_t mostRecordBytes);

    bool contains(const std::string& key) const { return m_keys.contains(key); }
    size_t size() const { return m_keys.size(); }

    // The record under a key, or null. One that is there and cannot be read throws UnreadableState.
    Json::Value operator[](const std::string& key) const;
    // When it cannot be written, nothing changes; nor while the folder's own name may not last (the sync of the
    // folder above failed as it was made), which each put tries again. A record whose file took its name before the
    // folder's sync failed is refused, and the file of the record before it (or none) takes its place again at once;
    // until that lasts, nothing else is stored.
    bool put(const std::string& key, const Json::Value& record);

    // The file of a key: letters, digits, '-' and '_' as they are, other bytes as %XX.
    static std::string fileNameOf(const std::string& key);

private:
    // Puts back the files of records refused after they took their names; true once none is left.
    bool takeBackRefused();

    std::filesystem::path m_folder;
    size_t m_mostRecordBytes;
    std::set<std::string> m_keys;
    bool m_nameLasts = false;
    // The records refused after their files took their names, by key: the text of the record before, or nothing
    // where there was none.
    std::map<std::string, std::optional<std::string>> m_refused;
};

}  // namespace services
