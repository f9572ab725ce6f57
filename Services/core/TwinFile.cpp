/*
 * Keeps the same records in two JsonFiles and evens them out when it is constructed. Lookups ask
 * the first file and fall back to the second, and writes go to the first and then, if that
 * succeeded, to the second.
 */
#include "Services/core/TwinFile.h"

#include "Services/core/RefusalLog.h"

namespace services {
namespace {

// The records of `from` that `to` lacks, or holds as they were before a later change that `from` holds.
Json::Value lackedBy(const JsonFile& to, const JsonFile& from, const TwinFile::Later& isLater) {
    Json::Value lacked(Json::objectValue);
    for (auto record = from.records().begin(); record != from.records().end(); ++record) {
        const Json::Value& held = to[record.name()];
        // Without isLater, records that differ stay as they are in both files. With it, a card
        // unused in `to` and used in `from` is taken over, but not the other way round.
        if (held.isNull() || (isLater && held != *record && isLater(held, *record))) lacked[record.name()] = *record;
    }
    return lacked;
}

}  // namespace

TwinFile::TwinFile(const std::filesystem::path& path, const Later& isLater)
    : m_first(path), m_second(path.string() + ".copy") {
    // Both differences are taken before either file is written, so that each is measured against
    // what the other held at the start.
    const Json::Value firstLacks = lackedBy(m_first, m_second, isLater);
    const Json::Value secondLacks = lackedBy(m_second, m_first, isLater);
    if (!firstLacks.empty() || !secondLacks.empty()) {
        RefusalLog::instance().line("services: " + path.string() + " and its copy differ; each takes what it lacks (" +
                                    std::to_string(firstLacks.size()) + " and " + std::to_string(secondLacks.size()) +
                                    " records)");
    }
    if (!firstLacks.empty()) m_first.putAll(firstLacks);
    if (!secondLacks.empty()) m_second.putAll(secondLacks);
}

const Json::Value& TwinFile::operator[](const std::string& key) const {
    const Json::Value& first = m_first[key];
    return first.isNull() ? m_second[key] : first;
}

bool TwinFile::put(const std::string& key, const Json::Value& record) {
    if (!m_first.put(key, record)) return false;
    return m_second.put(key, record);
}

bool TwinFile::putAll(const Json::Value& records) {
    if (!m_first.putAll(records)) return false;
    return m_second.putAll(records);
}

}  // namespace services
