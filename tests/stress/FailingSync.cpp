// Preloaded into the game by tools/stress, it makes the disk fail to sync, as a failing card or a lost network mount
// does: every fsync() and fdatasync() fails with EIO, and so does close() of a file that was written
// (TIDELORN_FAILING_CLOSE=1), after closing it, as the kernel does when a delayed write fails.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool closeFails() {
    static const bool fails = std::getenv("TIDELORN_FAILING_CLOSE") != nullptr;
    return fails;
}

}  // namespace

extern "C" {

int fsync(int) {
    errno = EIO;
    return -1;
}

int fdatasync(int) {
    errno = EIO;
    return -1;
}

int close(int file) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "close"));
    const int flags = closeFails() ? fcntl(file, F_GETFL) : -1;
    const int result = real(file);
    if (result == 0 && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) {
        errno = EIO;
        return -1;
    }
    return result;
}
}
