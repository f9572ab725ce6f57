#include "Services/core/ChangeLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "Services/core/FileReplace.h"
#include "Services/core/JsonFile.h"
#include "Services/core/StateText.h"

namespace services {
namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr char kGenerationName[] = "#generation";

}  // namespace

size_t ChangeLog::mostBytes() {
    return 4 * kMostStateFileBytes + (1 << 20);
}

ChangeLog::Contents ChangeLog::read(const std::filesystem::path& path) {
    Contents contents;
    const FileText file = readState(path, mostBytes());
    contents.refused = file.state == FileText::State::Refused;
    const std::string& text = file.text;
    contents.bytes = text.size();
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const Unsealed line = unsealed(std::string_view(text).substr(start, end - start));
        Json::Value change = line.state == Unsealed::State::Damaged ? Json::Value() : parseJson(line.text);
        contents.wholeBytes = end + 1;
        if (!change.isObject()) {
            contents.damaged = true;
        } else if (const Json::Value* const generation = memberOf(change, kGenerationName);
                   start == 0 && change.size() == 1 && generation && generation->isUInt64()) {
            contents.generation = generation->asUInt64();
        } else {
            contents.changes.push_back(std::move(change));
        }
    }
    return contents;
}

bool ChangeLog::openFile() {
    if (m_file) return true;
    m_file =
        protocol::Descriptor(open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
    if (m_file && fchmod(m_file.get(), kOwnerOnly) != 0) m_file = protocol::Descriptor();
    // A log that was not there must keep its name, or the changes in it would be lost with it.
    if (m_file && m_bytes == 0 && !syncFolder(m_path.parent_path())) m_file = protocol::Descriptor();
    return static_cast<bool>(m_file);
}

bool ChangeLog::appendText(std::string_view text) {
    std::string_view left = text;
    while (!left.empty()) {
        const ssize_t written = ::write(m_file.get(), left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        left.remove_prefix(written);
    }
    return left.empty();
}

bool ChangeLog::append(std::string_view line) {
    if (m_torn || !openFile()) return false;
    std::string text;
    if (m_bytes == 0) {
        Json::Value header;
        header[kGenerationName] = Json::UInt64(m_generation);
        text = sealed(compactJson(header)) + '\n';
    }
    text += sealed(line);
    text += '\n';
    if (appendText(text) && fdatasync(m_file.get()) == 0) {
        m_bytes += text.size();
        return true;
    }
    // Whatever part of the line was written is no change: the next one must not be joined to it.
    cutTo(m_bytes);
    return false;
}

// The cut lasts before it counts: a power cut that found the line and not its cut would bring back a change that was
// answered as not stored. When the file cannot be cut, or its cut not synced, its whole lines go into a new log that
// takes its name, so that nothing of the line is left under a name that a start reads.
bool ChangeLog::cutTo(size_t bytes) {
    if (openFile() && ftruncate(m_file.get(), static_cast<off_t>(bytes)) == 0 && fdatasync(m_file.get()) == 0) {
        m_bytes = bytes;
        m_torn = false;
        return true;
    }
    bool renamed = false;
    const bool replaced = replaceWithFirst(bytes, renamed);
    if (renamed) m_bytes = bytes;
    // A new log whose name may not last leaves the old one where a power cut may find it: the state is folded.
    m_torn = !replaced;
    return replaced;
}

bool ChangeLog::replaceWithFirst(size_t bytes, bool& renamed) {
    renamed = false;
    const FileText file = readBounded(m_path, mostBytes());
    if (file.state == FileText::State::Missing && bytes == 0) return true;
    if (file.state != FileText::State::Whole || file.text.size() < bytes) return false;
    // The next change is appended to the new file.
    m_file = protocol::Descriptor();
    return replaceFile(m_path, std::string_view(file.text).substr(0, bytes), {}, &renamed);
}

bool ChangeLog::moveTo(const std::filesystem::path& name) {
    std::error_code error;
    std::filesystem::rename(m_path, name, error);
    // A log that keeps its name keeps its changes too, and the next one is appended to them.
    if (error) return false;
    m_file = protocol::Descriptor();
    m_bytes = 0;
    m_torn = false;
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    const protocol::Descriptor file(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return file && fsync(file.get()) == 0;
}

bool makeFolders(const std::filesystem::path& folder, std::error_code& error) {
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = folder; !at.empty() && at != at.parent_path(); at = at.parent_path()) {
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(at, ignored))) break;
        missing.push_back(at);
    }
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    // A folder that is there already may have been made by a start whose sync failed: its name is made to last too.
    if (missing.empty()) missing.push_back(folder);
    for (const std::filesystem::path& made : missing) {
        if (!syncFolder(made.parent_path())) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
    }
    return true;
}

}  // namespace services
