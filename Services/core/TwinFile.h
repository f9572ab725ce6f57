// A state that must outlive any one damaged file, as the orders that were paid: every record is written to two state
// files, NAME and NAME.copy, each with its own generations and log, so that what one of them lost the other still
// holds. A start takes the records of either and writes into each what it lacks, and, of a record that the two hold
// otherwise, the one that a later change made, where the state can tell (a card used, not the same card unused).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Services/core/JsonFile.h"

namespace services {

class TwinFile {
public:
    // Whether `later` is what a change made of `record`, so that it takes the place of `record` in the other file.
    using Later = std::function<bool(const Json::Value& record, const Json::Value& later)>;

    explicit TwinFile(const std::filesystem::path& path, const Later& isLater = {});

    // The record under a key, or null.
    const Json::Value& operator[](const std::string& key) const;
    // The records of the first, which a start makes whole from the second.
    const Json::Value& records() const { return m_first.records(); }

    // True once both files hold it. When the first cannot, nothing changes; when only the second cannot, the first
    // holds it and the next start writes it into the second.
    bool put(const std::string& key, const Json::Value& record);
    bool putAll(const Json::Value& records);

private:
    JsonFile m_first;
    JsonFile m_second;
};

}  // namespace services
