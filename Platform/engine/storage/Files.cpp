#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Folders {
    std::string assetRoot;
    std::string writable;
    std::vector<std::string> searchPaths;
    std::set<std::string> unsynced;
    // The saves whose latest write failed, by the number of that write. A write that succeeds takes its save off.
    std::map<std::string, uint64_t, std::less<>> failing;
    uint64_t saveWrites = 0;
};

Folders& folders() {
    static auto* instance = new Folders;
    return *instance;
}

class Descriptor {
public:
    Descriptor(const std::string& path, int flags) : m_number(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_number >= 0) close(m_number);
    }

    bool isOpen() const { return m_number >= 0; }
    void sync() const { fsync(m_number); }
    off_t size() const { return isOpen() ? lseek(m_number, 0, SEEK_END) : -1; }
    bool cutTo(off_t size) const { return size >= 0 && ftruncate(m_number, size) == 0; }

    bool writeAll(std::string_view data) const {
        while (isOpen() && !data.empty()) {
            const ssize_t written = write(m_number, data.data(), data.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) data.remove_prefix(written);
        }
        return isOpen();
    }

    std::optional<std::string> readAll() const {
        std::string data;
        for (char block[1 << 14];;) {
            const ssize_t count = ::read(m_number, block, sizeof block);
            if (count == 0) return data;
            if (count > 0) data.append(block, count);
            if (count < 0 && errno != EINTR) return std::nullopt;
        }
    }

private:
    int m_number;
};

std::string withSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

bool isFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string savePath(std::string_view name) {
    return folders().writable + std::string(name);
}

}  // namespace

void Files::setAssetRoot(const std::string& folder) {
    folders().assetRoot = withSlash(std::filesystem::absolute(folder));
    folders().searchPaths = {folders().assetRoot};
}

bool Files::setWritableFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    folders().writable = withSlash(std::filesystem::absolute(folder, error));
    const std::string probe = savePath(".writable");
    const bool writable = Descriptor(probe, O_WRONLY | O_CREAT).isOpen();
    unlink(probe.c_str());
    return writable;
}

const std::string& Files::writableFolder() {
    return folders().writable;
}

void Files::addSearchPath(const std::string& folder) {
    folders().searchPaths.push_back(withSlash(folder.starts_with('/') ? folder : folders().assetRoot + folder));
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    const std::vector<std::string> copy = paths;
    folders().searchPaths.clear();
    for (const std::string& folder : copy) addSearchPath(folder);
}

const std::vector<std::string>& Files::searchPaths() {
    return folders().searchPaths;
}

std::optional<std::string> Files::find(std::string_view name) {
    if (name.starts_with('/')) return isFile(std::string(name)) ? std::optional<std::string>(name) : std::nullopt;
    for (const std::string& folder : folders().searchPaths) {
        if (std::string path = folder + std::string(name); isFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Files::readIfPresent(std::string_view name) {
    const auto path = find(name);
    return path ? readPath(*path) : std::nullopt;
}

std::optional<std::string> Files::read(std::string_view name) {
    auto data = readIfPresent(name);
    if (!data) reportMissing("file", name);
    return data;
}

std::optional<std::string> Files::readSave(std::string_view name) {
    return readPath(savePath(name));
}

namespace {

bool countSaveWrite(std::string_view name, bool written) {
    Folders& all = folders();
    ++all.saveWrites;
    if (written) {
        if (const auto failed = all.failing.find(name); failed != all.failing.end()) all.failing.erase(failed);
    } else {
        all.failing.insert_or_assign(std::string(name), all.saveWrites);
    }
    return written;
}

}  // namespace

bool Files::writeSave(std::string_view name, std::string_view data) {
    return countSaveWrite(name, writePath(*folders().unsynced.insert(savePath(name)).first, data));
}

bool Files::appendSave(std::string_view name, std::string_view data) {
    const std::string& path = *folders().unsynced.insert(savePath(name)).first;
    const Descriptor file(path, O_WRONLY | O_CREAT | O_APPEND);
    const off_t size = file.size();
    if (file.writeAll(data)) return countSaveWrite(name, true);
    // Part of a record, as a full disk leaves it, would shift every record after it: the file keeps its old length.
    log("cannot append to ", path, ": ", std::strerror(errno));
    file.cutTo(size);
    return countSaveWrite(name, false);
}

uint64_t Files::saveMark() {
    return folders().saveWrites;
}

std::vector<std::string> Files::savesFailedSince(uint64_t mark) {
    std::vector<std::string> names;
    for (const auto& [name, write] : folders().failing) {
        if (write > mark) names.push_back(name);
    }
    return names;
}

bool Files::isSaved(std::string_view name) {
    return !folders().failing.contains(name);
}

void Files::removeSave(std::string_view name) {
    unlink(savePath(name).c_str());
    if (const auto failed = folders().failing.find(name); failed != folders().failing.end())
        folders().failing.erase(failed);
}

void Files::setAsideBadSave(std::string_view name) {
    const std::string path = savePath(name);
    if (rename(path.c_str(), (path + ".bad").c_str()) == 0) log("cannot read ", path, "; kept as ", name, ".bad");
}

void Files::syncSaves() {
    if (folders().unsynced.empty()) return;
    for (const std::string& path : std::exchange(folders().unsynced, {})) Descriptor(path, O_RDONLY).sync();
    Descriptor(folders().writable, O_RDONLY).sync();
}

std::optional<std::string> Files::readPath(const std::string& path) {
    const Descriptor file(path, O_RDONLY);
    return file.isOpen() ? file.readAll() : std::nullopt;
}

bool Files::writePath(const std::string& path, std::string_view data) {
    const std::string temporary = path + ".tmp";
    const bool written = Descriptor(temporary, O_WRONLY | O_CREAT | O_TRUNC).writeAll(data);
    if (written && rename(temporary.c_str(), path.c_str()) == 0) return true;
    log("cannot write ", path, ": ", std::strerror(errno));
    unlink(temporary.c_str());
    return false;
}

}  // namespace engine
