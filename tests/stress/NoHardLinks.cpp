// Preloaded into the game by tools/stress, it makes the data folder behave as a file system without hard links, as a
// USB stick or some network mounts are: every link() and linkat() fails with EPERM, as they do there.
#include <cerrno>

extern "C" {

int link(const char*, const char*) {
    errno = EPERM;
    return -1;
}

int linkat(int, const char*, int, const char*, int) {
    errno = EPERM;
    return -1;
}
}
