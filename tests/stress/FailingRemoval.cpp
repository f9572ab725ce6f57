// Preloaded into the game by tools/stress (kill-pairs), it makes the staged files of the saves named in
// TIDELORN_FAILING_SAVES (NAME,NAME,...) fail as a failing disk does: a write to NAME.tmp or NAME.prev.tmp fails with
// EIO once the file is made, and so does removing it, so that a failed commit leaves its staged file behind.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "Interpose.h"

namespace {

using shim::next;

std::mutex& lock() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Whether a path names a staged file of a failing save.
bool failing(const char* path) {
    static const std::string names = [] {
        const char* text = std::getenv("TIDELORN_FAILING_SAVES");
        return "," + std::string(text ? text : "") + ",";
    }();
    if (!path) return false;
    const char* slash = std::strrchr(path, '/');
    std::string name(slash ? slash + 1 : path);
    for (const char* ending : {".prev.tmp", ".tmp"}) {
        const size_t size = std::strlen(ending);
        if (name.size() > size && name.compare(name.size() - size, size, ending) == 0) {
            name.resize(name.size() - size);
            return names.find("," + name + ",") != std::string::npos;
        }
    }
    return false;
}

constexpr int kMostDescriptors = 1 << 16;
bool* doomed() {
    static auto* table = new bool[kMostDescriptors]();
    return table;
}

int remember(int descriptor, const char* path) {
    if (descriptor >= 0 && descriptor < kMostDescriptors) {
        const std::lock_guard guard(lock());
        doomed()[descriptor] = failing(path);
    }
    return descriptor;
}

bool writeFails(int descriptor) {
    if (descriptor < 0 || descriptor >= kMostDescriptors) return false;
    const std::lock_guard guard(lock());
    return doomed()[descriptor];
}

int fail() {
    errno = EIO;
    return -1;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    SHIM_OPEN_MODE(flags);
    return remember(real(path, flags, mode), path);
}

int open64(const char* path, int flags, ...) {
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    SHIM_OPEN_MODE(flags);
    return remember(real(path, flags, mode), path);
}

int openat(int at, const char* path, int flags, ...) {
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    SHIM_OPEN_MODE(flags);
    return remember(real(at, path, flags, mode), path);
}

ssize_t write(int descriptor, const void* bytes, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return writeFails(descriptor) ? fail() : real(descriptor, bytes, size);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return writeFails(descriptor) ? fail() : real(descriptor, bytes, size, offset);
}

int close(int descriptor) {
    static const auto real = next<int (*)(int)>("close");
    if (descriptor >= 0 && descriptor < kMostDescriptors) {
        const std::lock_guard guard(lock());
        doomed()[descriptor] = false;
    }
    return real(descriptor);
}

int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    return failing(path) ? fail() : real(path);
}

int unlinkat(int folder, const char* path, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    return failing(path) ? fail() : real(folder, path, flags);
}
}
