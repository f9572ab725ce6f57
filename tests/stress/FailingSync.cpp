// Preloaded into the game by tools/stress, it makes the disk fail to sync, as a failing card or a lost network mount
// does: every fsync() and fdatasync() fails with EIO, and so does close() of a file that was written
// (TIDELORN_FAILING_CLOSE=1), after closing it, as the kernel does when a delayed write fails. With
// TIDELORN_FAILING_FROM_PRINT=1 the disk fails only from the first line that the driver prints, so that a piece can
// set its player up first.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Interpose.h"

namespace {

using shim::next;

std::atomic<bool> printed{false};

bool failing() {
    static const bool fromPrint = std::getenv("TIDELORN_FAILING_FROM_PRINT") != nullptr;
    return !fromPrint || printed;
}

bool closeFails() {
    static const bool fails = std::getenv("TIDELORN_FAILING_CLOSE") != nullptr;
    return fails && failing();
}

}  // namespace

extern "C" {

int fsync(int file) {
    static const auto real = next<int (*)(int)>("fsync");
    if (!failing()) return real(file);
    errno = EIO;
    return -1;
}

int fdatasync(int file) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (!failing()) return real(file);
    errno = EIO;
    return -1;
}

int close(int file) {
    static const auto real = next<int (*)(int)>("close");
    const int flags = closeFails() ? fcntl(file, F_GETFL) : -1;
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
