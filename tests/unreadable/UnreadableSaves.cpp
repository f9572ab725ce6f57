// Preloaded into the game by the tests of saves that cannot be read: the files named in TIDELORN_UNREADABLE (plain
// names, separated by commas, looked up at every open) fail as a failing disk or a file mode makes them fail. With
// TIDELORN_UNREADABLE_ERROR=EACCES an open for reading is refused, as for a file that the player's account may not
// read; with TIDELORN_UNREADABLE_ERROR=EIO_LOOKUP its look-ups by path (stat, lstat, fstatat) and its opens for
// reading fail with EIO, as a bad block under the file's inode fails them, or with the error number
// TIDELORN_UNREADABLE_LOOKUP_ERROR where that is set (EACCES of a folder that may not be searched, ENOMEM, ELOOP,
// ENAMETOOLONG, EOVERFLOW, ...); otherwise the open succeeds and every read of it fails with EIO. Opens for writing,
// links and renames are left alone, as they are for such files. A folder's listing that comes to a name in
// TIDELORN_UNLISTED fails there with EIO, as a bad block of the folder fails it: the names before it are listed, the
// rest not.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "../stress/Interpose.h"

namespace {

constexpr int kMostFiles = 1 << 16;
std::array<std::atomic<bool>, kMostFiles> failingReads{};

// Whether the names in the variable, separated by commas, hold this one.
bool isAmong(const char* variable, std::string_view name) {
    const char* names = std::getenv(variable);
    if (!names) return false;
    for (std::string_view rest = names; !rest.empty();) {
        const size_t comma = rest.find(',');
        if (rest.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

bool isNamed(const char* path) {
    if (!path) return false;
    const char* slash = std::strrchr(path, '/');
    return isAmong("TIDELORN_UNREADABLE", slash ? slash + 1 : path);
}

template <typename Entry>
Entry* listed(Entry* entry) {
    if (entry && isAmong("TIDELORN_UNLISTED", entry->d_name)) {
        errno = EIO;
        return nullptr;
    }
    return entry;
}

bool failsWith(std::string_view kind) {
    const char* error = std::getenv("TIDELORN_UNREADABLE_ERROR");
    return error && std::string_view(error) == kind;
}

int lookUpError() {
    const char* error = std::getenv("TIDELORN_UNREADABLE_LOOKUP_ERROR");
    return error && *error ? std::atoi(error) : EIO;
}

// A read-only open of a named file: refused, failing, or marked so that its reads fail.
template <typename Open>
int openOf(const char* path, int flags, Open open) {
    const bool named = (flags & O_ACCMODE) == O_RDONLY && isNamed(path);
    if (named && (failsWith("EACCES") || failsWith("EIO_LOOKUP"))) {
        errno = failsWith("EACCES") ? EACCES : lookUpError();
        return -1;
    }
    const int file = open();
    if (file >= 0 && file < kMostFiles) failingReads[file] = named;
    return file;
}

// A look-up of a named file by its path.
template <typename LookUp>
int lookUpOf(const char* path, LookUp lookUp) {
    if (isNamed(path) && failsWith("EIO_LOOKUP")) {
        errno = lookUpError();
        return -1;
    }
    return lookUp();
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static const auto real = shim::next<int (*)(const char*, int, ...)>("open");
    SHIM_OPEN_MODE(flags);
    return openOf(path, flags, [&] { return real(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
    static const auto real = shim::next<int (*)(const char*, int, ...)>("open64");
    SHIM_OPEN_MODE(flags);
    return openOf(path, flags, [&] { return real(path, flags, mode); });
}

int openat(int folder, const char* path, int flags, ...) {
    static const auto real = shim::next<int (*)(int, const char*, int, ...)>("openat");
    SHIM_OPEN_MODE(flags);
    return openOf(path, flags, [&] { return real(folder, path, flags, mode); });
}

int stat(const char* path, struct stat* status) {
    static const auto real = shim::next<int (*)(const char*, struct stat*)>("stat");
    return lookUpOf(path, [&] { return real(path, status); });
}

int lstat(const char* path, struct stat* status) {
    static const auto real = shim::next<int (*)(const char*, struct stat*)>("lstat");
    return lookUpOf(path, [&] { return real(path, status); });
}

int fstatat(int folder, const char* path, struct stat* status, int flags) {
    static const auto real = shim::next<int (*)(int, const char*, struct stat*, int)>("fstatat");
    if (flags & AT_EMPTY_PATH) return real(folder, path, status, flags);
    return lookUpOf(path, [&] { return real(folder, path, status, flags); });
}

// A number that goes may come back for a socket or a pipe.
int close(int file) {
    static const auto real = shim::next<int (*)(int)>("close");
    if (file >= 0 && file < kMostFiles) failingReads[file] = false;
    return real(file);
}

dirent* readdir(DIR* folder) {
    static const auto real = shim::next<dirent* (*)(DIR*)>("readdir");
    return listed(real(folder));
}

dirent64* readdir64(DIR* folder) {
    static const auto real = shim::next<dirent64* (*)(DIR*)>("readdir64");
    return listed(real(folder));
}

ssize_t read(int file, void* data, size_t size) {
    static const auto real = shim::next<ssize_t (*)(int, void*, size_t)>("read");
    if (file >= 0 && file < kMostFiles && failingReads[file]) {
        errno = EIO;
        return -1;
    }
    return real(file, data, size);
}
}
