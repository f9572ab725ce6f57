// Preloaded into the game by tools/stress, it makes the disk fail to sync, as a failing card or a lost network mount
// does: every fsync() and fdatasync() fails with EIO, and so does close() of a file that was written
// (TIDELORN_FAILING_CLOSE=1), after closing it, as the kernel does when a delayed write fails. With
// TIDELORN_FAILING_FROM_PRINT=1 the disk fails only from the first line that the driver prints, so that a piece can
// set its player up first. TIDELORN_FAILING_UNDER=TEXT fails only the files and folders whose path holds TEXT (the
// services' own, or one copy of theirs), and TIDELORN_FAILING_CUT=1 fails their ftruncate() too, so that a line
// that a failed sync left cannot be cut off again.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Interpose.h"

namespace {

using shim::next;

std::atomic<bool> printed{false};

bool failing() {
    static const bool fromPrint = std::getenv("TIDELORN_FAILING_FROM_PRINT") != nullptr;
    return !fromPrint || printed;
}

// Whether the disk fails this file now: every one, or those under the path named.
bool failing(int file) {
    static const char* const under = std::getenv("TIDELORN_FAILING_UNDER");
    if (!failing()) return false;
    if (!under) return true;
    std::string path(4096, '\0');
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(file)).c_str(), path.data(), path.size());
    return length > 0 && std::string_view(path.data(), length).find(under) != std::string_view::npos;
}

bool closeFails(int file) {
    static const bool fails = std::getenv("TIDELORN_FAILING_CLOSE") != nullptr;
    return fails && failing(file);
}

bool cutFails(int file) {
    static const bool fails = std::getenv("TIDELORN_FAILING_CUT") != nullptr;
    return fails && failing(file);
}

}  // namespace

extern "C" {

int fsync(int file) {
    static const auto real = next<int (*)(int)>("fsync");
    if (!failing(file)) return real(file);
    errno = EIO;
    return -1;
}

int fdatasync(int file) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (!failing(file)) return real(file);
    errno = EIO;
    return -1;
}

int ftruncate(int file, off_t length) {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    if (!cutFails(file)) return real(file, length);
    errno = EIO;
    return -1;
}

int close(int file) {
    static const auto real = next<int (*)(int)>("close");
    const int flags = closeFails(file) ? fcntl(file, F_GETFL) : -1;
    const int result = real(file);
    if (result == 0 && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) {
        errno = EIO;
        return -1;
    }
    return result;
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (stream == stdout && size * count > 1) printed = true;
    return real(data, size, count, stream);
}
}
