#include "engine/storage/SaveFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMostSetAside = 9;
constexpr std::string_view kProbe = ".probe";
constexpr std::string_view kProbeLink = ".probe.link";
constexpr std::string_view kProbeMoved = ".probe.moved";

// Link errors of a folder that has no hard links (FAT, exFAT, some network mounts), as opposed to a failing disk.
bool lacksLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == EXDEV || error == ENOSYS;
}

// Owns one descriptor; closing it is checked by whoever cares.
class Descriptor {
public:
    explicit Descriptor(int number) : m_number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_number >= 0) ::close(m_number);
    }

    int number() const { return m_number; }
    bool isOpen() const { return m_number >= 0; }
    // The error number of the close, or 0.
    int close() {
        const int number = std::exchange(m_number, -1);
        return number >= 0 && ::close(number) != 0 && errno != EINTR ? errno : 0;
    }

private:
    int m_number;
};

int writeAll(int file, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(file, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

SaveFolder::Kind kindOf(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return SaveFolder::Kind::Regular;
    if (S_ISDIR(status.st_mode)) return SaveFolder::Kind::Folder;
    if (S_ISLNK(status.st_mode)) return SaveFolder::Kind::Link;
    return SaveFolder::Kind::Special;
}

int errorOf(SaveFolder::Kind kind) {
    switch (kind) {
        case SaveFolder::Kind::Absent: return ENOENT;
        case SaveFolder::Kind::Folder: return EISDIR;
        case SaveFolder::Kind::Link: return ELOOP;
        case SaveFolder::Kind::Special: return ENODEV;
        case SaveFolder::Kind::Regular: break;
    }
    return 0;
}

}  // namespace

SaveFolder::SaveFolder(std::string folder) : m_folder(std::move(folder)) {}

const char* SaveFolder::describe(Kind kind) {
    switch (kind) {
        case Kind::Absent: return "absent";
        case Kind::Regular: return "a file";
        case Kind::Folder: return "a folder";
        case Kind::Link: return "a link";
        case Kind::Special: return "not a regular file";
    }
    return "";
}

// A name whose look-up fails for any reason but its absence (a bad block under its inode, a folder that the account
// may not search, no memory for the look-up, a size past what the call can tell) is taken for a file, so that reading
// it finds the fault and the start stops on it. Taken for something else in a save's place, it was passed over unread
// by the start, which went on and committed without it, or moved aside as a thing planted there, so that the commit of
// the last run that it belonged to was dropped or split.
SaveFolder::Kind SaveFolder::kind(std::string_view name) const {
    struct stat status {};
    if (lstat(pathOf(name).c_str(), &status) != 0) return errno == ENOENT ? Kind::Absent : Kind::Regular;
    return kindOf(status);
}

SaveFolder::Reading SaveFolder::read(std::string_view name, size_t largest) const {
    return readFile(pathOf(name), largest, false);
}

SaveFolder::Reading SaveFolder::readFile(const std::string& path, size_t largest, bool followLinks) {
    // Non-blocking, so that a pipe in the file's place cannot stop the game.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW)));
    if (!file.isOpen()) {
        if (errno == ELOOP) return {std::nullopt, ELOOP};
        return {std::nullopt, errno == ENXIO ? ENODEV : errno};
    }
    struct stat status {};
    if (fstat(file.number(), &status) != 0) return {std::nullopt, errno};
    if (const Kind found = kindOf(status); found != Kind::Regular) return {std::nullopt, errorOf(found)};
    if (static_cast<uint64_t>(status.st_size) > largest) return {std::nullopt, EFBIG};
    std::string text;
    for (char block[1 << 14];;) {
        const ssize_t count = ::read(file.number(), block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {std::nullopt, errno};
        if (count == 0) break;
        // A file that grows while it is read is bounded all the same.
        if (text.size() + static_cast<size_t>(count) > largest) return {std::nullopt, EFBIG};
        text.append(block, static_cast<size_t>(count));
    }
    return {std::move(text), 0};
}

int SaveFolder::clear(std::string_view name) const {
    switch (kind(name)) {
        case Kind::Absent: return 0;
        case Kind::Regular: return remove(name);
        default: return setAside(name) ? 0 : EISDIR;
    }
}

int SaveFolder::create(std::string_view name, std::string_view data, bool synced) const {
    const std::string path = pathOf(name);
    if (const int error = clear(name)) return error;
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.isOpen()) return errno;
    int error = writeAll(file.number(), data);
    if (error == 0 && synced && ::fsync(file.number()) != 0) error = errno;
    if (const int closed = file.close(); error == 0) error = closed;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

int SaveFolder::duplicate(std::string_view from, std::string_view to, bool synced) {
    if (m_linksWork) {
        if (const int error = clear(to)) return error;
        if (::link(pathOf(from).c_str(), pathOf(to).c_str()) == 0) return 0;
        if (!lacksLinks(errno)) return errno;
        m_linksWork = false;
        log("no hard links in ", m_folder, ": the previous generations are kept as copies");
    }
    const Reading original = read(from);
    if (!original.text) return original.error;
    return create(to, *original.text, synced);
}

int SaveFolder::rename(std::string_view from, std::string_view to) const {
    // Between two names of one file a rename does nothing, and would leave the first name behind.
    const bool same = sameFile(from, to);
    if (::rename(pathOf(from).c_str(), pathOf(to).c_str()) != 0) return errno;
    return same ? remove(from) : 0;
}

int SaveFolder::remove(std::string_view name) const {
    return ::unlink(pathOf(name).c_str()) != 0 && errno != ENOENT ? errno : 0;
}

bool SaveFolder::setAside(std::string_view name, std::string_view why) const {
    const std::string path = pathOf(name);
    const Kind found = kind(name);
    for (int attempt = 1; attempt <= kMostSetAside; ++attempt) {
        const std::string aside = path + ".bad" + (attempt > 1 ? "." + std::to_string(attempt) : "");
        struct stat status {};
        // A damaged file replaces the one kept before it; a folder or a link kept there stays.
        if (lstat(aside.c_str(), &status) == 0 && (!S_ISREG(status.st_mode) || found != Kind::Regular)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            if (found == Kind::Regular) {
                if (why.empty()) {
                    log("cannot read ", path, "; kept as ", aside);
                } else {
                    log(path, " ", why, "; kept as ", aside);
                }
            } else {
                log(path, " is ", describe(found), ", not a save; moved aside as ", aside);
            }
            return true;
        }
        log("cannot move ", path, " aside: ", std::strerror(errno));
        return false;
    }
    log("cannot move ", path, " aside: too many kept already");
    return false;
}

int SaveFolder::refusesChanges(std::string_view name) const {
    if (kind(name) != Kind::Regular) return 0;
    Descriptor file(::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    int flags = 0;
    if (!file.isOpen() || ioctl(file.number(), FS_IOC_GETFLAGS, &flags) != 0) return 0;
    return (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0 ? EPERM : 0;
}

int SaveFolder::syncFile(std::string_view name) const {
    Descriptor file(::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file.isOpen()) return errno;
    const int error = ::fsync(file.number()) == 0 ? 0 : errno;
    const int closed = file.close();
    return error != 0 ? error : closed;
}

int SaveFolder::syncEverything() const {
    int listing = 0;
    for (const std::string& name : names(&listing)) {
        if (kind(name) != Kind::Regular) continue;
        if (const int error = syncFile(name); error != 0 && error != ENOENT) return error;
    }
    return listing != 0 ? listing : sync();
}

bool SaveFolder::sameFile(std::string_view first, std::string_view second) const {
    struct stat one {
    }, other{};
    return lstat(pathOf(first).c_str(), &one) == 0 && lstat(pathOf(second).c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

void SaveFolder::keepOut(std::string name) {
    m_keptOut.insert(std::move(name));
}

bool SaveFolder::isKeptOut(std::string_view name) const {
    return m_keptOut.contains(name);
}

int SaveFolder::sync() const {
    Descriptor folder(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) return errno;
    const int error = ::fsync(folder.number()) == 0 ? 0 : errno;
    const int closed = folder.close();
    return error != 0 ? error : closed;
}

std::vector<std::string> SaveFolder::names(int* error) const {
    if (error) *error = 0;
    std::vector<std::string> found;
    DIR* folder = opendir(m_folder.c_str());
    if (!folder) {
        if (error && errno != ENOENT) *error = errno;
        return found;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(folder);
        if (!entry) {
            if (error) *error = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") found.emplace_back(name);
    }
    closedir(folder);
    return found;
}

int SaveFolder::probe(std::string& step) {
    const auto failed = [&](std::string_view what, int error) {
        step = what;
        remove(kProbe);
        remove(kProbeLink);
        remove(kProbeMoved);
        return error;
    };
    if (const int error = create(kProbe, "probe", true)) return failed("create a file", error);
    m_linksWork = true;
    if (const int error = duplicate(kProbe, kProbeLink, true)) return failed("keep a second generation", error);
    if (const int error = rename(kProbeLink, kProbeMoved)) return failed("rename a file", error);
    if (const int error = sync()) return failed("sync the folder", error);
    if (const int error = remove(kProbeMoved); error != 0) return failed("remove a file", error);
    if (const int error = remove(kProbe); error != 0) return failed("remove a file", error);
    return 0;
}

}  // namespace engine
