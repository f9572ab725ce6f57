#include "Services/core/JsonFile.h"

#include <algorithm>
#include <fstream>

#include "Services/core/FileReplace.h"
#include "Services/core/RefusalLog.h"

namespace services {
namespace {

// The log is folded into the file once it holds twice what the file does, or 64 KiB for a small file: a change then
// costs its own line and, over many, half as much again. Should the file be impossible to write, the log takes twice
// that and then no more changes.
constexpr size_t kLogMultiple = 2;
constexpr size_t kLeastWholeBytes = 64 << 10;
constexpr size_t kMostLogMultiple = 2 * kLogMultiple;

std::filesystem::path logOf(const std::filesystem::path& path) {
    return path.string() + ".log";
}

bool isRecords(const Json::Value& value) {
    return value.isObject() && std::all_of(value.begin(), value.end(), std::mem_fn(&Json::Value::isObject));
}

// The records of a change; a change that holds others is damaged, and only its records are taken.
bool apply(Json::Value& records, const Json::Value& change) {
    bool whole = true;
    for (auto record = change.begin(); record != change.end(); ++record) {
        if (record->isObject()) {
            records[record.name()] = *record;
        } else {
            whole = false;
        }
    }
    return whole;
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

Json::Value parseJson(const std::string& text) {
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value value;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) return value;
    } catch (const Json::Exception&) {
        // The reader throws when a text is nested too deeply.
    }
    return {};
}

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

JsonFile::JsonFile(std::filesystem::path path) : m_path(std::move(path)), m_log(logOf(m_path), 0) {
    if (const auto text = readFile(m_path)) {
        Json::Value stored = parseJson(*text);
        if (isRecords(stored)) {
            m_records = std::move(stored);
            m_wholeBytes = text->size();
        } else {
            RefusalLog::instance().line("services: " + m_path.string() + " is damaged");
            std::error_code ignored;
            std::filesystem::rename(m_path, m_path.string() + ".bad", ignored);
        }
    }

    ChangeLog::Contents log = ChangeLog::read(logOf(m_path));
    for (const Json::Value& change : log.changes) log.damaged |= !apply(m_records, change);
    m_log = ChangeLog(logOf(m_path), log.bytes);
    if (log.damaged) {
        // The changes that could be read are kept, and the log set aside once they are in the file.
        RefusalLog::instance().line("services: " + logOf(m_path).string() + " is damaged");
        if (writeFile()) m_log.setAside();
    } else if (log.wholeBytes < log.bytes) {
        m_log.cutTo(log.wholeBytes);
    }
}

JsonFile::~JsonFile() {
    if (m_log.bytes() > 0) writeWhole();
}

Json::Value JsonFile::read(const std::filesystem::path& path) {
    const auto text = readFile(path);
    Json::Value records = parseJson(text.value_or(""));
    if (!isRecords(records)) records = Json::objectValue;
    const ChangeLog::Contents log = ChangeLog::read(logOf(path));
    for (const Json::Value& change : log.changes) apply(records, change);
    return text || log.bytes > 0 ? records : Json::Value();
}

bool JsonFile::put(const std::string& key, const Json::Value& record) {
    Json::Value records;
    records[key] = record;
    return putAll(records);
}

bool JsonFile::putAll(const Json::Value& records) {
    // The records are changed in place and put back when they cannot be stored, so that a change costs what it
    // changes, besides the storing.
    Json::Value before(Json::objectValue);
    const std::vector<std::string> keys = records.getMemberNames();
    for (const std::string& key : keys) {
        if (m_records.isMember(key)) before[key] = m_records[key];
        m_records[key] = records[key];
    }
    if (store(records)) return true;
    RefusalLog::instance().repeated("cannot write " + m_path.string(), "services: cannot write " + m_path.string());
    for (const std::string& key : keys) {
        if (before.isMember(key)) {
            m_records[key] = before[key];
        } else {
            m_records.removeMember(key);
        }
    }
    return false;
}

size_t JsonFile::logBytesBeforeWritingWhole() const {
    return kLogMultiple * std::max(m_wholeBytes, kLeastWholeBytes);
}

// The records hold the change already. It goes into the log before the file is written whole, so that the log's
// last change of each record is the one in the file.
bool JsonFile::store(const Json::Value& change) {
    const std::string line = compactJson(change);
    if (m_log.bytes() + line.size() + 1 > kMostLogMultiple * std::max(m_wholeBytes, kLeastWholeBytes)) {
        return writeWhole();
    }
    if (!m_log.append(line)) return false;
    // Should it fail, the log still holds the change.
    if (m_log.bytes() > logBytesBeforeWritingWhole()) writeWhole();
    return true;
}

// The file takes every record, and its name lasts, before the log goes: a kill between the two finds the same
// changes again in the log, which leave the records as they are but for a change not yet answered.
bool JsonFile::writeWhole() {
    if (!writeFile()) return false;
    m_log.clear();
    return true;
}

bool JsonFile::writeFile() {
    const std::string text = compactJson(m_records);
    if (!replaceFile(m_path, text) || !syncFolder(m_path.parent_path())) return false;
    m_wholeBytes = text.size();
    return true;
}

}  // namespace services
