#include "Services/core/ChangeLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Services/core/JsonFile.h"

namespace services {
namespace {

constexpr mode_t kOwnerOnly = 0600;

}  // namespace

ChangeLog::Contents ChangeLog::read(const std::filesystem::path& path) {
    Contents contents;
    const std::string text = readFile(path).value_or("");
    contents.bytes = text.size();
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        Json::Value change = parseJson(text.substr(start, end - start));
        if (change.isObject()) {
            contents.changes.push_back(std::move(change));
        } else {
            contents.damaged = true;
        }
        contents.wholeBytes = end + 1;
    }
    return contents;
}

bool ChangeLog::openFile() {
    if (m_file) return true;
    m_file = protocol::Descriptor(
        open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
    if (m_file && fchmod(m_file.get(), kOwnerOnly) != 0) m_file = protocol::Descriptor();
    // A log that was not there must keep its name, or the changes in it would be lost with it.
    if (m_file && m_bytes == 0 && !syncFolder(m_path.parent_path())) m_file = protocol::Descriptor();
    return static_cast<bool>(m_file);
}

bool ChangeLog::append(std::string_view line) {
    if (!openFile()) return false;
    std::string text(line);
    text += '\n';
    std::string_view left = text;
    while (!left.empty()) {
        const ssize_t written = ::write(m_file.get(), left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        left.remove_prefix(written);
    }
    if (left.empty() && fdatasync(m_file.get()) == 0) {
        m_bytes += text.size();
        return true;
    }
    // Whatever part of the line was written is no change: the next one must not be joined to it.
    cutTo(m_bytes);
    return false;
}

bool ChangeLog::cutTo(size_t bytes) {
    if (!openFile()) return false;
    if (ftruncate(m_file.get(), static_cast<off_t>(bytes)) != 0) return false;
    m_bytes = bytes;
    return true;
}

bool ChangeLog::clear() {
    m_file = protocol::Descriptor();
    m_bytes = 0;
    std::error_code error;
    std::filesystem::remove(m_path, error);
    return !error;
}

bool ChangeLog::setAside() {
    m_file = protocol::Descriptor();
    m_bytes = 0;
    std::error_code error;
    std::filesystem::rename(m_path, m_path.string() + ".bad", error);
    return !error;
}

bool syncFolder(const std::filesystem::path& folder) {
    const protocol::Descriptor file(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return file && fsync(file.get()) == 0;
}

}  // namespace services
