// Preloaded into a second copy of the game by tools/stress, it slows what the start does with a journal it found:
// once saves.journal has been opened, the next rename or removal waits TIDELORN_REPLAY_DELAY_MS, so that the copy
// that is playing goes on meanwhile, as it would on a slow phone.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Interpose.h"

namespace {

using shim::next;

std::atomic<bool> journalOpened{false};

void waitOnce() {
    if (!journalOpened.exchange(false)) return;
    const char* delay = std::getenv("TIDELORN_REPLAY_DELAY_MS");
    usleep(static_cast<useconds_t>((delay ? std::atol(delay) : 2000) * 1000));
}

bool noteOpen(const char* path, int) {
    if (std::string_view(path).ends_with("/saves.journal")) journalOpened = true;
    return true;
}

}  // namespace

SHIM_OPENS_THROUGH(noteOpen)

extern "C" {

int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    waitOnce();
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    waitOnce();
    return real(fromFolder, from, toFolder, to);
}

int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    waitOnce();
    return real(path);
}

int unlinkat(int folder, const char* path, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    waitOnce();
    return real(folder, path, flags);
}
}
