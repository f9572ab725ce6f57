// Preloaded into the game by tools/stress (powercut), it makes the disk of a folder full without filling it: every
// write of data to a regular file below TIDELORN_FULL_DISK fails with ENOSPC, as on a disk with no free block left,
// while files can still be made, renamed and removed (a full disk still has names to spare). A sweep that records the
// calls on the folder keeps one disk for all of its states that way, and needs no small disk of its own.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Interpose.h"

namespace {

using shim::next;

const std::string& folder() {
    static const std::string path = [] {
        const char* text = std::getenv("TIDELORN_FULL_DISK");
        if (!text || !*text) return std::string();
        char resolved[PATH_MAX];
        return std::string(realpath(text, resolved) ? resolved : text) + "/";
    }();
    return path;
}

// Whether a write of SIZE bytes to this descriptor finds the disk full.
bool full(int descriptor, size_t size) {
    if (size == 0 || folder().empty()) return false;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0) return false;
    if (std::string(path, static_cast<size_t>(length)).rfind(folder(), 0) != 0) return false;
    errno = ENOSPC;
    return true;
}

}  // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return full(descriptor, size) ? -1 : real(descriptor, bytes, size);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return full(descriptor, size) ? -1 : real(descriptor, bytes, size, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return full(descriptor, size) ? -1 : real(descriptor, bytes, size, offset);
}

ssize_t writev(int descriptor, const struct iovec* parts, int count) {
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    size_t size = 0;
    for (int i = 0; i < count; ++i) size += parts[i].iov_len;
    return full(descriptor, size) ? -1 : real(descriptor, parts, count);
}
}
