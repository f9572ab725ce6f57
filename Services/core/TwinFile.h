// A state that must outlive any one damaged file, as the orders that were paid: every record is written to two state
// files, NAME and NAME.copy, each with its own generations and log, so that what one of them lost the other still
// holds. A start takes the records of either and writes into each what it lacks.
#pragma once

#include <filesystem>
#include <string>

#include "Services/core/JsonFile.h"

namespace services {

class TwinFile {
public:
    explicit TwinFile(const std::filesystem::path& path);

    // The record under a key, or null.
    const Json::Value& operator[](const std::string& key) const;
    // The records of the first, which a start makes whole from the second.
    const Json::Value& records() const { return m_first.records(); }

    // True once both files hold it. When the first cannot, nothing changes; when only the second cannot, the first
    // holds it and the next start writes it into the second.
    bool put(const std::string& key, const Json::Value& record);

private:
    JsonFile m_first;
    JsonFile m_second;
};

}  // namespace services
