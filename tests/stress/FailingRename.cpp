// Preloaded into the game by tools/stress (powercut), it makes one commit fail halfway through its renames: after the
// driver's first printed line, the first rename of NAME.tmp to NAME.new (NAME in TIDELORN_FAILING_RENAME) fails with
// EIO, as a failing disk does, so that the commit stops with some of its files renamed and the others still staged.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Interpose.h"

namespace {

using shim::next;

std::atomic<bool> printed{false}, failed{false};

std::string baseName(const char* path) {
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    return slash ? slash + 1 : (path ? path : "");
}

// Whether this rename is the one that fails; it fails once.
bool fails(const char* from, const char* to) {
    static const std::string save = [] {
        const char* name = std::getenv("TIDELORN_FAILING_RENAME");
        return std::string(name ? name : "");
    }();
    if (save.empty() || !printed || failed) return false;
    if (baseName(from) != save + ".tmp" || baseName(to) != save + ".new") return false;
    return !failed.exchange(true);
}

int fail() {
    errno = EIO;
    return -1;
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return fails(from, to) ? fail() : real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return fails(from, to) ? fail() : real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return fails(from, to) ? fail() : real(fromFolder, from, toFolder, to, flags);
}

// The driver's printed lines: the first marks where the piece's claim begins.
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (stream == stdout && size * count > 1) printed = true;
    return real(data, size, count, stream);
}
}
