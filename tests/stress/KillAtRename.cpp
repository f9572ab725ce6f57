// Preloaded into the game by tools/stress, it dies by SIGKILL just before the N-th file is renamed into place
// (TIDELORN_KILL_AT_RENAME=N), counted over all threads, so that a kill lands between two of a claim's writes however
// fast the driver plays; the game's own code is untouched. TIDELORN_STOP_AT_RENAME=N stops it there instead (SIGSTOP),
// with the commit half on disk, for a test that lets another copy of the game start meanwhile. TIDELORN_RENAME_LOG=FILE
// lists every rename, and every line the driver prints, in the order they happen, for the run that finds where a
// claim's writes are. TIDELORN_KILL_AT_REMOVAL=N dies just before the N-th file is removed instead, counted apart from
// the renames, so that a kill also lands where a rename cannot: after a commit's last rename and before its journal
// goes, or halfway through a start's removals of a commit that it drops; with TIDELORN_LOG_REMOVALS=1 the log lists
// the removals too. TIDELORN_KILL_AT_REMOVAL_OF=NAME dies just before the first removal of a file called NAME, so that
// a start can be stopped where it has finished a journal that it found and not yet removed it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "Interpose.h"

namespace {

using shim::next;

// The count goes on over a restart, which starts the driver anew in the same process.
constexpr char kCountSoFar[] = "TIDELORN_RENAMES_SO_FAR";
constexpr char kRemovalsSoFar[] = "TIDELORN_REMOVALS_SO_FAR";
long countFrom(const char* variable) {
    const char* text = std::getenv(variable);
    return text ? std::atol(text) : 0L;
}
std::atomic<long> renames{countFrom(kCountSoFar)};
std::atomic<long> removals{countFrom(kRemovalsSoFar)};
std::mutex logLock;

long killAt() {
    static const long at = countFrom("TIDELORN_KILL_AT_RENAME");
    return at;
}

long stopAt() {
    static const long at = countFrom("TIDELORN_STOP_AT_RENAME");
    return at;
}

long killAtRemoval() {
    static const long at = countFrom("TIDELORN_KILL_AT_REMOVAL");
    return at;
}

const char* killAtRemovalOf() {
    static const char* name = std::getenv("TIDELORN_KILL_AT_REMOVAL_OF");
    return name;
}

bool logRemovals() {
    static const bool logged = countFrom("TIDELORN_LOG_REMOVALS") != 0;
    return logged;
}

int logFile() {
    static const int file = [] {
        const char* path = std::getenv("TIDELORN_RENAME_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return file;
}

void logLine(const char* kind, const char* text, size_t size) {
    if (logFile() < 0) return;
    const std::lock_guard lock(logLock);
    std::string line = std::string(kind) + std::string(text, size);
    if (!line.ends_with('\n')) line += '\n';
    if (::write(logFile(), line.data(), line.size()) < 0) return;
}

const char* baseName(const char* path) {
    const char* name = std::strrchr(path, '/');
    return name ? name + 1 : path;
}

// Counts the rename and dies before it when it is the one asked for.
void beforeRename(const char* to) {
    const long number = ++renames;
    if (number == killAt()) kill(getpid(), SIGKILL);
    if (number == stopAt()) kill(getpid(), SIGSTOP);
    logLine("rename ", baseName(to), std::strlen(baseName(to)));
}

// The same for a removal of a file.
void beforeRemoval(const char* path) {
    const long number = ++removals;
    if (number == killAtRemoval() || (killAtRemovalOf() && std::strcmp(baseName(path), killAtRemovalOf()) == 0))
        kill(getpid(), SIGKILL);
    if (logRemovals()) logLine("remove ", baseName(path), std::strlen(baseName(path)));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    beforeRename(to);
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    beforeRename(to);
    return real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    beforeRename(to);
    return real(fromFolder, from, toFolder, to, flags);
}

// The C library's remove() unlinks through its own call, which is not counted twice.
int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    beforeRemoval(path);
    return real(path);
}

int unlinkat(int folder, const char* path, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    if ((flags & AT_REMOVEDIR) == 0) beforeRemoval(path);
    return real(folder, path, flags);
}

int remove(const char* path) {
    static const auto real = next<int (*)(const char*)>("remove");
    beforeRemoval(path);
    return real(path);
}

int execv(const char* path, char* const arguments[]) {
    static const auto real = next<int (*)(const char*, char* const[])>("execv");
    setenv(kCountSoFar, std::to_string(renames.load()).c_str(), 1);
    setenv(kRemovalsSoFar, std::to_string(removals.load()).c_str(), 1);
    return real(path, arguments);
}

// The driver's printed lines, which mark where a claim begins among the renames.
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (stream == stdout && size * count > 1) logLine("print ", static_cast<const char*>(data), size * count);
    return real(data, size, count, stream);
}
}
