#include "Services/core/RecordFolder.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

#include "Services/core/ChangeLog.h"
#include "Services/core/FileReplace.h"
#include "Services/core/JsonFile.h"
#include "Services/core/RefusalLog.h"
#include "Services/core/StateText.h"

namespace services {
namespace {

constexpr std::string_view kSuffix = ".json";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool isPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Nothing when the name is none that fileNameOf gives.
std::optional<std::string> keyOf(std::string_view name) {
    if (!name.ends_with(kSuffix)) return std::nullopt;
    name.remove_suffix(kSuffix.size());
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned value = 0;
        if (isPlain(name[i])) {
            key += name[i];
        } else if (name[i] == '%' && i + 2 < name.size() &&
                   std::from_chars(name.data() + i + 1, name.data() + i + 3, value, 16).ptr == name.data() + i + 3) {
            key += static_cast<char>(value);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (key.empty() || RecordFolder::fileNameOf(key) != std::string(name) + std::string(kSuffix)) return std::nullopt;
    return key;
}

}  // namespace

std::string RecordFolder::fileNameOf(const std::string& key) {
    std::string name;
    for (const char c : key) {
        if (isPlain(c)) {
            name += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            name += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 15]};
        }
    }
    return name + std::string(kSuffix);
}

RecordFolder::RecordFolder(std::filesystem::path folder, size_t mostRecordBytes)
    : m_folder(std::move(folder)), m_mostRecordBytes(mostRecordBytes) {
    std::error_code error;
    if (const auto status = std::filesystem::symlink_status(m_folder, error);
        !error && status.type() != std::filesystem::file_type::directory) {
        RefusalLog::instance().line("services: " + m_folder.string() + " is no folder; it is set aside");
        setAside(m_folder);
    }
    // A record's file lasts once it is written; its folder's name must have lasted before.
    m_nameLasts = makeFolders(m_folder, error);
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
        const auto key = keyOf(entry.path().filename().string());
        if (key && entry.is_regular_file(error)) m_keys.insert(*key);
    }
}

Json::Value RecordFolder::operator[](const std::string& key) const {
    // A refused record whose file is still there is not the record.
    if (const auto refused = m_refused.find(key); refused != m_refused.end()) {
        return refused->second ? parseJson(*refused->second) : Json::Value();
    }
    if (!contains(key)) return {};
    const std::filesystem::path path = m_folder / fileNameOf(key);
    // One that cannot be read is left where it lies: a disk that fails now may read it again later.
    const FileText file = readState(path, m_mostRecordBytes);
    if (file.state == FileText::State::Missing) return {};
    Json::Value record = parseJson(file.text);
    if (record.isObject()) return record;
    RefusalLog::instance().line("services: " + path.string() + " is damaged");
    setAside(path);
    return {};
}

bool RecordFolder::takeBackRefused() {
    for (auto refused = m_refused.begin(); refused != m_refused.end();) {
        const std::filesystem::path path = m_folder / fileNameOf(refused->first);
        const bool back = refused->second ? replaceFile(path, *refused->second)
                                          : (::unlink(path.c_str()) == 0 || errno == ENOENT) && syncFolder(m_folder);
        if (!back) return false;
        if (!refused->second) m_keys.erase(refused->first);
        refused = m_refused.erase(refused);
    }
    return true;
}

bool RecordFolder::put(const std::string& key, const Json::Value& record) {
    const std::filesystem::path path = m_folder / fileNameOf(key);
    // Nothing is answered as kept in a folder that a power cut could take away with its name.
    std::error_code error;
    if (!m_nameLasts) m_nameLasts = makeFolders(m_folder, error);
    const auto refuse = [&] {
        RefusalLog::instance().repeated("cannot write " + m_folder.string(), "services: cannot write " + path.string());
        return false;
    };
    if (!m_nameLasts || !takeBackRefused()) return refuse();
    // The record before, as its file holds it, to take its place again should this one be refused after its rename.
    std::optional<std::string> before;
    if (contains(key)) {
        const FileText file = readBounded(path, m_mostRecordBytes);
        // Written over, a record that cannot be read now could not be put back.
        if (file.state == FileText::State::Unreadable) return refuse();
        if (file.state == FileText::State::Whole) before = file.text;
    }
    bool renamed = false;
    if (!replaceFile(path, compactJson(record), {}, &renamed)) {
        if (renamed) {
            // A kill would find it there, and a power cut might.
            m_keys.insert(key);
            m_refused.emplace(key, std::move(before));
            takeBackRefused();
        }
        return refuse();
    }
    m_keys.insert(key);
    return true;
}

}  // namespace services
