#include "Services/core/JsonFile.h"

#include <algorithm>
#include <fstream>

#include "Services/core/FileReplace.h"
#include "Services/core/RefusalLog.h"

namespace services {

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

JsonFile::JsonFile(std::filesystem::path path) : m_path(std::move(path)) {
    const auto text = readFile(m_path);
    if (!text) return;

    Json::Value stored = parseJson(*text);
    if (stored.isObject() && std::all_of(stored.begin(), stored.end(), std::mem_fn(&Json::Value::isObject))) {
        m_records = std::move(stored);
        return;
    }
    RefusalLog::instance().line("services: " + m_path.string() + " is damaged");
    std::error_code ignored;
    std::filesystem::rename(m_path, m_path.string() + ".bad", ignored);
}

bool JsonFile::put(const std::string& key, const Json::Value& record) {
    Json::Value records;
    records[key] = record;
    return putAll(records);
}

bool JsonFile::putAll(const Json::Value& records) {
    // The records are changed in place and put back when the file cannot be written, so that a change costs what
    // it changes, besides the writing.
    Json::Value before(Json::objectValue);
    const std::vector<std::string> keys = records.getMemberNames();
    for (const std::string& key : keys) {
        if (m_records.isMember(key)) before[key] = m_records[key];
        m_records[key] = records[key];
    }
    if (write(m_records)) return true;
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

bool JsonFile::write(const Json::Value& records) const {
    return replaceFile(m_path, compactJson(records));
}

}  // namespace services
