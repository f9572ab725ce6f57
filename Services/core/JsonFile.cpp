#include "Services/core/JsonFile.h"

#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "protocol/Descriptor.h"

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
    std::cerr << "services: " << m_path << " is damaged\n";
    std::error_code ignored;
    std::filesystem::rename(m_path, m_path.string() + ".bad", ignored);
}

bool JsonFile::put(const std::string& key, const Json::Value& record) {
    Json::Value records;
    records[key] = record;
    return putAll(records);
}

bool JsonFile::putAll(const Json::Value& records) {
    Json::Value changed = m_records;
    for (const std::string& key : records.getMemberNames()) changed[key] = records[key];
    if (!write(changed)) {
        std::cerr << "services: cannot write " << m_path << '\n';
        return false;
    }
    m_records = std::move(changed);
    return true;
}

bool JsonFile::write(const Json::Value& records) const {
    const std::string text = compactJson(records);
    const std::string temporary = m_path.string() + ".tmp";
    const protocol::Descriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    return file && ::write(file.get(), text.data(), text.size()) == std::ssize(text) && fsync(file.get()) == 0 &&
           std::rename(temporary.c_str(), m_path.c_str()) == 0;
}

}  // namespace services
