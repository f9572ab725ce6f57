// Preloaded into the game by tools/stress (powercut), it makes one commit fail halfway through its renames: after the
// driver's first printed line, the first rename of NAME.tmp to NAME.new (NAME in TIDELORN_FAILING_RENAME) fails with
// EIO, as a failing disk does, so that the commit stops with some of its files renamed and the others still staged.
// With TIDELORN_FAILING_UNDO_SYNC=N the disk fails its undoing too: once a .new file has been removed after that
// rename, the next N syncs of a folder fail with EIO, so that those removals may still be in the system's cache when
// the staged files beside them go. TIDELORN_KILL_AT_UNDO_SYNC=1 has it die by SIGKILL at the first of those syncs
// instead, so that the next run begins on a folder whose last removals are still in the system's cache.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Interpose.h"

namespace {

using shim::next;

std::atomic<bool> printed{false}, failed{false}, undone{false};
std::atomic<int> syncsFailed{0};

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

// Whether this sync is one of the undoing's that fail: the first N of a folder after a .new file went.
bool syncFails(int file) {
    static const int failing = [] {
        const char* count = std::getenv("TIDELORN_FAILING_UNDO_SYNC");
        return count ? std::atoi(count) : 0;
    }();
    static const bool kill = std::getenv("TIDELORN_KILL_AT_UNDO_SYNC") != nullptr;
    struct stat status {};
    if (!undone || syncsFailed >= failing || fstat(file, &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (kill) ::kill(getpid(), SIGKILL);
    return syncsFailed.fetch_add(1) < failing;
}

void noteRemoval(const char* path) {
    const std::string name = baseName(path);
    if (failed && name.size() > 4 && name.ends_with(".new")) undone = true;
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

int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    const int result = real(path);
    if (result == 0) noteRemoval(path);
    return result;
}

int unlinkat(int folder, const char* path, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    const int result = real(folder, path, flags);
    if (result == 0) noteRemoval(path);
    return result;
}

int fsync(int file) {
    static const auto real = next<int (*)(int)>("fsync");
    return syncFails(file) ? fail() : real(file);
}

int fdatasync(int file) {
    static const auto real = next<int (*)(int)>("fdatasync");
    return syncFails(file) ? fail() : real(file);
}

// The driver's printed lines: the first marks where the piece's claim begins.
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (stream == stdout && size * count > 1) printed = true;
    return real(data, size, count, stream);
}
}
