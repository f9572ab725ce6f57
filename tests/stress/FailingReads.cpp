// Preloaded into the game by tools/stress (unreadable), it makes a file of the data folder TIDELORN_EIO_FOLDER fail to
// be read, as a bad block of the disk does: the TIDELORN_EIO_AT-th open for reading or read of a file at the top of the
// folder fails with EIO, and from then on every open and read of that same file (and of its previous generation, or
// the save of a previous generation, with TIDELORN_EIO_WITH_PREV=1). TIDELORN_EIO_LOG=FILE lists each
// such call as "open NAME" or "read NAME", and the one failed as "failed open NAME", for the run that counts them,
// with "close NAME" where a file opened for reading is closed. With TIDELORN_EIO_STAT=1 the look-ups of such a file by
// its path (stat, lstat, fstatat) are calls too, listed as "stat NAME", and fail with EIO in turn: a bad block under the
// file's inode fails those before any open. TIDELORN_EIO_ERROR=NUMBER fails every such call with that error number in
// place of EIO: a look-up fails as well with EACCES (a folder that the account may not search), ENOMEM, ELOOP,
// ENAMETOOLONG or EOVERFLOW.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "Interpose.h"

namespace {

using shim::next;

std::recursive_mutex& lock() {
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

const std::string& folder() {
    static const std::string path = [] {
        const char* text = std::getenv("TIDELORN_EIO_FOLDER");
        char resolved[PATH_MAX];
        if (!text || !*text) return std::string();
        return realpath(text, resolved) ? std::string(resolved) : std::string(text);
    }();
    return path;
}

long failAt() {
    static const long at = [] {
        const char* text = std::getenv("TIDELORN_EIO_AT");
        return text ? std::atol(text) : 0L;
    }();
    return at;
}

int failure() {
    static const int error = [] {
        const char* text = std::getenv("TIDELORN_EIO_ERROR");
        return text && *text ? std::atoi(text) : EIO;
    }();
    return error;
}

long counted = 0;
std::string failing;  // The file that failed, which keeps failing.

constexpr int kMostDescriptors = 1 << 16;
std::string* names() {
    static auto* table = new std::string[kMostDescriptors];
    return table;
}

void logLine(const std::string& text) {
    static const int file = [] {
        static const auto real = next<int (*)(const char*, int, ...)>("open");
        const char* path = std::getenv("TIDELORN_EIO_LOG");
        return path ? real(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    static const auto write = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (file >= 0 && write(file, (text + "\n").data(), text.size() + 1) < 0) return;
}

// The name of a file at the top of the folder, or "".
std::string nameIn(int at, const char* path) {
    if (folder().empty() || !path) return "";
    std::string full = path;
    if (path[0] != '/') {
        char where[PATH_MAX];
        if (at == AT_FDCWD) {
            if (!getcwd(where, sizeof where)) return "";
            full = std::string(where) + "/" + path;
        } else {
            const std::string link = "/proc/self/fd/" + std::to_string(at);
            const ssize_t size = readlink(link.c_str(), where, sizeof where - 1);
            if (size <= 0) return "";
            full = std::string(where, static_cast<size_t>(size)) + "/" + path;
        }
    }
    const size_t slash = full.rfind('/');
    char resolved[PATH_MAX];
    const std::string parent = full.substr(0, slash);
    if (!realpath(parent.empty() ? "/" : parent.c_str(), resolved) || folder() != resolved) return "";
    return full.substr(slash + 1);
}

// Counts a call on the file; true when it must fail.
bool fails(const char* kind, const std::string& name) {
    const std::lock_guard guard(lock());
    static const bool withPrevious = std::getenv("TIDELORN_EIO_WITH_PREV") != nullptr;
    if (!failing.empty()) {
        const bool same = name == failing || (withPrevious && (name == failing + ".prev" || failing == name + ".prev"));
        if (!same) return false;
        logLine(std::string("failed ") + kind + " " + name);
        return true;
    }
    logLine(std::string(kind) + " " + name);
    if (++counted != failAt()) return false;
    failing = name;
    logLine(std::string("failed ") + kind + " " + name);
    return true;
}

int realStat(int at, const char* path, struct stat* status, int flags) {
    static const auto real = next<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return real(at, path, status, flags);
}

bool mayOpen(int at, const char* path, int flags) {
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_DIRECTORY)) return true;
    const std::string name = nameIn(at, path);
    if (name.empty() || name == "lock" || name == ".") return true;
    struct stat status {};
    if (realStat(at, path, &status, 0) != 0 || !S_ISREG(status.st_mode)) return true;
    if (!fails("open", name)) return true;
    errno = failure();
    return false;
}

// Whether a look-up of a file of the folder by its path fails, with TIDELORN_EIO_STAT=1.
bool statFails(int at, const char* path) {
    static const bool counts = std::getenv("TIDELORN_EIO_STAT") != nullptr;
    if (!counts) return false;
    const std::string name = nameIn(at, path);
    if (name.empty() || name == "lock" || name == ".") return false;
    struct stat status {};
    if (realStat(at, path, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) return false;
    if (!fails("stat", name)) return false;
    errno = failure();
    return true;
}

int remember(int descriptor, int at, const char* path, int flags) {
    const std::lock_guard guard(lock());
    if (descriptor >= 0 && descriptor < kMostDescriptors) {
        names()[descriptor] = (flags & O_ACCMODE) == O_RDONLY ? nameIn(at, path) : "";
    }
    return descriptor;
}

bool readFails(int descriptor) {
    if (descriptor < 0 || descriptor >= kMostDescriptors) return false;
    const std::lock_guard guard(lock());
    const std::string name = names()[descriptor];
    if (name.empty() || name == "lock") return false;
    if (!fails("read", name)) return false;
    errno = failure();
    return true;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    SHIM_OPEN_MODE(flags);
    if (!mayOpen(AT_FDCWD, path, flags)) return -1;
    return remember(real(path, flags, mode), AT_FDCWD, path, flags);
}

int open64(const char* path, int flags, ...) {
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    SHIM_OPEN_MODE(flags);
    if (!mayOpen(AT_FDCWD, path, flags)) return -1;
    return remember(real(path, flags, mode), AT_FDCWD, path, flags);
}

int openat(int at, const char* path, int flags, ...) {
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    SHIM_OPEN_MODE(flags);
    if (!mayOpen(at, path, flags)) return -1;
    return remember(real(at, path, flags, mode), at, path, flags);
}

ssize_t read(int descriptor, void* bytes, size_t size) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return readFails(descriptor) ? -1 : real(descriptor, bytes, size);
}

ssize_t pread(int descriptor, void* bytes, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return readFails(descriptor) ? -1 : real(descriptor, bytes, size, offset);
}

int stat(const char* path, struct stat* status) {
    if (statFails(AT_FDCWD, path)) return -1;
    return realStat(AT_FDCWD, path, status, 0);
}

int lstat(const char* path, struct stat* status) {
    if (statFails(AT_FDCWD, path)) return -1;
    return realStat(AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW);
}

int fstatat(int at, const char* path, struct stat* status, int flags) {
    if (!(flags & AT_EMPTY_PATH) && statFails(at, path)) return -1;
    return realStat(at, path, status, flags);
}

int close(int descriptor) {
    static const auto real = next<int (*)(int)>("close");
    if (descriptor >= 0 && descriptor < kMostDescriptors) {
        const std::lock_guard guard(lock());
        if (!names()[descriptor].empty()) logLine("close " + names()[descriptor]);
        names()[descriptor].clear();
    }
    return real(descriptor);
}
}
