// Preloaded into the game by tools/stress (powercut), it writes down every call that changes the data folder
// TIDELORN_POWERCUT_FOLDER, in the order they happen over all threads, to TIDELORN_POWERCUT_LOG, and the bytes that
// each write carries to the same name with ".data": from those, tests/stress/powercut/states.py makes every state that
// a file system may keep after a power cut at each call. Files are named by their inode, so that a hard link, a rename
// and a write to an open file are followed; a path is relative to the data folder. The lines:
//
//     open INO FLAGS PATH        a file of the folder opened (FLAGS in octal), after the call; "create" when it was new
//     write INO OFFSET LENGTH AT the bytes at AT in the data file written at OFFSET
//     truncate INO LENGTH        ftruncate, truncate, or an open with O_TRUNC
//     fsync INO, fdatasync INO   a file's data made durable
//     fsyncdir PATH              a folder's names made durable
//     sync                       sync() or syncfs(): everything
//     rename INO FROM TO [OLD]   OLD the inode that TO named before, when there was one
//     link INO FROM TO, unlink INO PATH, mkdir PATH, rmdir PATH, symlink PATH, close INO
//     print TEXT                 a line that the driver printed, which marks where a piece is
//     print answer FD            with TIDELORN_POWERCUT_ANSWERS set: bytes sent on a connection that the process
//                                accepted, the services' answers, so that a sweep knows what was answered by each call
//     unseen CALL PATH           a call on the folder that the recorder cannot follow (a stdio stream)
//
// A call that fails is not written down; a path outside the folder is not either.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>

#include "Interpose.h"

namespace {

using shim::next;

// Every recorded call runs under this lock, so that the log's order is the order in which the calls took effect.
std::recursive_mutex& lock() {
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

auto realOpen() {
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return real;
}

auto realWrite() {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real;
}

// The folder, without its last slash, resolved.
const std::string& folder() {
    static const std::string path = [] {
        const char* text = std::getenv("TIDELORN_POWERCUT_FOLDER");
        if (!text || !*text) return std::string();
        std::string made = text;
        while (made.size() > 1 && made.back() == '/') made.pop_back();
        char resolved[PATH_MAX];
        if (realpath(made.c_str(), resolved)) return std::string(resolved);
        return made;
    }();
    return path;
}

struct Log {
    int lines = -1, data = -1;
    off_t dataSize = 0;
};

Log& log() {
    static Log* made = [] {
        auto* opened = new Log;
        const char* path = std::getenv("TIDELORN_POWERCUT_LOG");
        if (!path || folder().empty()) return opened;
        opened->lines = realOpen()(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        opened->data =
            realOpen()((std::string(path) + ".data").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        struct stat status {};
        if (opened->data >= 0 && fstat(opened->data, &status) == 0) opened->dataSize = status.st_size;
        return opened;
    }();
    return *made;
}

bool recording() {
    return log().lines >= 0 && log().data >= 0;
}

void writeAll(int file, const void* bytes, size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = realWrite()(file, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        at += written;
        size -= static_cast<size_t>(written);
    }
}

void line(const std::string& text) {
    writeAll(log().lines, (text + "\n").data(), text.size() + 1);
}

// A path for the log: spaces, newlines and percent signs written as %XX.
std::string quoted(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '\n' || c == '%' || c == '\t') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out.empty() ? "." : out;
}

// The folder that a descriptor of a folder names, or the working folder for AT_FDCWD.
std::string folderOf(int descriptor) {
    char path[PATH_MAX];
    if (descriptor == AT_FDCWD) return getcwd(path, sizeof path) ? std::string(path) : std::string();
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t size = readlink(link.c_str(), path, sizeof path - 1);
    return size > 0 ? std::string(path, static_cast<size_t>(size)) : std::string();
}

// The path relative to the data folder, "." for the folder itself, or "" when it lies outside. The parent is resolved
// and the last name kept as it is, so that a link is named rather than followed.
std::string relative(int at, const char* path) {
    if (!path || folder().empty()) return "";
    std::string full = path[0] == '/' ? std::string(path) : folderOf(at) + "/" + path;
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    const size_t slash = full.rfind('/');
    std::string parent = slash == 0 ? "/" : full.substr(0, slash);
    std::string name = full.substr(slash + 1);
    char resolved[PATH_MAX];
    if (realpath(parent.c_str(), resolved)) parent = resolved;
    if (name == ".") name.clear();
    if (name == "..") {
        const size_t up = parent.rfind('/');
        parent = up == 0 ? "/" : parent.substr(0, up);
        name.clear();
    }
    std::string whole = name.empty() ? parent : (parent == "/" ? "/" + name : parent + "/" + name);
    if (whole == folder()) return ".";
    if (whole.size() > folder().size() && whole.compare(0, folder().size(), folder()) == 0 &&
        whole[folder().size()] == '/')
        return whole.substr(folder().size() + 1);
    return "";
}

// What a descriptor is, as far as the log goes: a file of the folder by inode, or a folder of it by path.
struct Opened {
    unsigned long inode = 0;
    std::string folderPath;  // Set for a folder.
    bool tracked = false;
};

constexpr int kMostDescriptors = 1 << 16;
Opened* opened() {
    static auto* table = new Opened[kMostDescriptors];
    return table;
}

Opened* openedAs(int descriptor) {
    if (descriptor < 0 || descriptor >= kMostDescriptors) return nullptr;
    Opened* entry = &opened()[descriptor];
    return entry->tracked ? entry : nullptr;
}

unsigned long inodeAt(int at, const char* path) {
    struct stat status {};
    return fstatat(at, path, &status, AT_SYMLINK_NOFOLLOW) == 0 ? static_cast<unsigned long>(status.st_ino) : 0;
}

// After an open that gave the descriptor: remembers and logs it when it is of the folder.
void afterOpen(int at, const char* path, int flags, int descriptor, bool existed) {
    if (descriptor < 0 || descriptor >= kMostDescriptors || !recording()) return;
    opened()[descriptor] = {};
    const std::string name = relative(at, path);
    if (name.empty()) return;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return;
    Opened& entry = opened()[descriptor];
    entry.tracked = true;
    if (S_ISDIR(status.st_mode)) {
        entry.folderPath = name;
        return;
    }
    entry.inode = static_cast<unsigned long>(status.st_ino);
    char text[64];
    std::snprintf(text, sizeof text, "%s %lu %o ", existed ? "open" : "create", entry.inode, flags);
    line(text + quoted(name));
    if (existed && (flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY)
        line("truncate " + std::to_string(entry.inode) + " 0");
}

int openAt(int at, const char* path, int flags, mode_t mode, int (*real)(int, const char*, int, ...)) {
    const std::lock_guard guard(lock());
    const bool existed = inodeAt(at, path) != 0;
    const int descriptor = real(at, path, flags, mode);
    afterOpen(at, path, flags, descriptor, existed);
    return descriptor;
}

void logWrite(int descriptor, const void* bytes, ssize_t written, off_t offset) {
    const Opened* entry = openedAs(descriptor);
    if (written <= 0 || !entry || !entry->folderPath.empty()) return;
    writeAll(log().data, bytes, static_cast<size_t>(written));
    line("write " + std::to_string(entry->inode) + " " + std::to_string(offset) + " " + std::to_string(written) + " " +
         std::to_string(log().dataSize));
    log().dataSize += written;
}

// Where a write() to the descriptor lands: its end for O_APPEND, else its offset.
off_t whereWrites(int descriptor) {
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0 && (flags & O_APPEND)) {
        struct stat status {};
        return fstat(descriptor, &status) == 0 ? status.st_size : 0;
    }
    return lseek(descriptor, 0, SEEK_CUR);
}

void logSync(const char* kind, int descriptor) {
    const Opened* entry = openedAs(descriptor);
    if (!entry) return;
    if (!entry->folderPath.empty()) {
        line("fsyncdir " + quoted(entry->folderPath));
    } else {
        line(std::string(kind) + " " + std::to_string(entry->inode));
    }
}

void logRename(int fromAt, const char* from, int toAt, const char* to, unsigned long inode, unsigned long old) {
    const std::string source = relative(fromAt, from), target = relative(toAt, to);
    if (source.empty() && target.empty()) return;
    if (source.empty() || target.empty()) {
        line("unseen rename " + quoted(source.empty() ? target : source));
        return;
    }
    line("rename " + std::to_string(inode) + " " + quoted(source) + " " + quoted(target) +
         (old && old != inode ? " " + std::to_string(old) : ""));
}

int renameThrough(int fromAt, const char* from, int toAt, const char* to, const std::function<int()>& real) {
    const std::lock_guard guard(lock());
    const unsigned long inode = inodeAt(fromAt, from), old = inodeAt(toAt, to);
    const int result = real();
    if (result == 0 && recording()) logRename(fromAt, from, toAt, to, inode, old);
    return result;
}

int linkThrough(int fromAt, const char* from, int toAt, const char* to, const std::function<int()>& real) {
    const std::lock_guard guard(lock());
    const unsigned long inode = inodeAt(fromAt, from);
    const int result = real();
    if (result != 0 || !recording()) return result;
    const std::string source = relative(fromAt, from), target = relative(toAt, to);
    if (!target.empty())
        line("link " + std::to_string(inode) + " " + quoted(source.empty() ? "-" : source) + " " + quoted(target));
    return result;
}

int unlinkThrough(int at, const char* path, bool folderToo, const std::function<int()>& real) {
    const std::lock_guard guard(lock());
    struct stat status {};
    const bool found = fstatat(at, path, &status, AT_SYMLINK_NOFOLLOW) == 0;
    const int result = real();
    if (result != 0 || !recording() || !found) return result;
    const std::string name = relative(at, path);
    if (name.empty()) return result;
    if (S_ISDIR(status.st_mode) && folderToo) {
        line("rmdir " + quoted(name));
    } else {
        line("unlink " + std::to_string(status.st_ino) + " " + quoted(name));
    }
    return result;
}

int syncThrough(const char* kind, int (*real)(int), int descriptor) {
    const std::lock_guard guard(lock());
    const int result = real(descriptor);
    if (result == 0) logSync(kind, descriptor);
    return result;
}

// An open of a path from the working folder, as open and open64 make it.
int openHere(const char* path, int flags, mode_t mode, int (*real)(const char*, int, ...)) {
    const std::lock_guard guard(lock());
    const bool existed = inodeAt(AT_FDCWD, path) != 0;
    const int descriptor = real(path, flags, mode);
    afterOpen(AT_FDCWD, path, flags, descriptor, existed);
    return descriptor;
}

int madeThrough(const char* kind, int at, const char* path, const std::function<int()>& real) {
    const std::lock_guard guard(lock());
    const int result = real();
    if (result != 0 || !recording()) return result;
    const std::string name = relative(at, path);
    if (!name.empty()) line(std::string(kind) + " " + quoted(name));
    return result;
}

// The connections that the process accepted: what is sent on them answers a request.
bool answersWatched() {
    static const bool watched = std::getenv("TIDELORN_POWERCUT_ANSWERS") != nullptr;
    return watched;
}

bool* accepted() {
    static auto* table = new bool[kMostDescriptors]();
    return table;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    SHIM_OPEN_MODE(flags);
    return openHere(path, flags, mode, real);
}

int open64(const char* path, int flags, ...) {
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    SHIM_OPEN_MODE(flags);
    return openHere(path, flags, mode, real);
}

int openat(int at, const char* path, int flags, ...) {
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    SHIM_OPEN_MODE(flags);
    return openAt(at, path, flags, mode, real);
}

int openat64(int at, const char* path, int flags, ...) {
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    SHIM_OPEN_MODE(flags);
    return openAt(at, path, flags, mode, real);
}

int creat(const char* path, mode_t mode) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

FILE* fopen(const char* path, const char* how) {
    static const auto real = next<FILE* (*)(const char*, const char*)>("fopen");
    const std::lock_guard guard(lock());
    FILE* stream = real(path, how);
    if (stream && recording() && how && how[0] != 'r') {
        const std::string name = relative(AT_FDCWD, path);
        if (!name.empty()) line("unseen fopen " + quoted(name));
    }
    return stream;
}

ssize_t write(int descriptor, const void* bytes, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (!openedAs(descriptor)) return real(descriptor, bytes, size);
    const std::lock_guard guard(lock());
    const off_t offset = whereWrites(descriptor);
    const ssize_t written = real(descriptor, bytes, size);
    logWrite(descriptor, bytes, written, offset);
    return written;
}

ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const std::lock_guard guard(lock());
    const ssize_t written = real(descriptor, bytes, size, offset);
    logWrite(descriptor, bytes, written, offset);
    return written;
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    const std::lock_guard guard(lock());
    const ssize_t written = real(descriptor, bytes, size, offset);
    logWrite(descriptor, bytes, written, offset);
    return written;
}

ssize_t writev(int descriptor, const struct iovec* parts, int count) {
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (!openedAs(descriptor)) return real(descriptor, parts, count);
    const std::lock_guard guard(lock());
    const off_t offset = whereWrites(descriptor);
    const ssize_t written = real(descriptor, parts, count);
    // The parts in order, as far as the call wrote.
    ssize_t left = written;
    off_t at = offset;
    for (int i = 0; i < count && left > 0; ++i) {
        const ssize_t part = std::min<ssize_t>(left, static_cast<ssize_t>(parts[i].iov_len));
        logWrite(descriptor, parts[i].iov_base, part, at);
        at += part;
        left -= part;
    }
    return written;
}

int ftruncate(int descriptor, off_t length) {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    const std::lock_guard guard(lock());
    const int result = real(descriptor, length);
    const Opened* entry = openedAs(descriptor);
    if (result == 0 && entry && entry->folderPath.empty())
        line("truncate " + std::to_string(entry->inode) + " " + std::to_string(length));
    return result;
}

int truncate(const char* path, off_t length) {
    static const auto real = next<int (*)(const char*, off_t)>("truncate");
    const std::lock_guard guard(lock());
    const int result = real(path, length);
    if (result == 0 && recording() && !relative(AT_FDCWD, path).empty()) {
        struct stat status {};
        if (stat(path, &status) == 0) line("truncate " + std::to_string(status.st_ino) + " " + std::to_string(length));
    }
    return result;
}

int fsync(int descriptor) {
    static const auto real = next<int (*)(int)>("fsync");
    return syncThrough("fsync", real, descriptor);
}

int fdatasync(int descriptor) {
    static const auto real = next<int (*)(int)>("fdatasync");
    return syncThrough("fdatasync", real, descriptor);
}

int syncfs(int descriptor) {
    static const auto real = next<int (*)(int)>("syncfs");
    const std::lock_guard guard(lock());
    const int result = real(descriptor);
    if (result == 0 && recording()) line("sync");
    return result;
}

void sync() {
    static const auto real = next<void (*)()>("sync");
    const std::lock_guard guard(lock());
    real();
    if (recording()) line("sync");
}

int accept4(int listener, sockaddr* address, socklen_t* length, int flags) {
    static const auto real = next<int (*)(int, sockaddr*, socklen_t*, int)>("accept4");
    const int result = real(listener, address, length, flags);
    if (result >= 0 && result < kMostDescriptors) accepted()[result] = answersWatched();
    return result;
}

int accept(int listener, sockaddr* address, socklen_t* length) {
    return accept4(listener, address, length, 0);
}

ssize_t send(int socket, const void* bytes, size_t size, int flags) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, int)>("send");
    if (socket < 0 || socket >= kMostDescriptors || !accepted()[socket]) return real(socket, bytes, size, flags);
    // Under the lock, so that the answer falls after every call that its change made.
    const std::lock_guard guard(lock());
    const ssize_t result = real(socket, bytes, size, flags);
    if (result > 0 && recording()) line("print answer " + std::to_string(socket));
    return result;
}

int close(int descriptor) {
    static const auto real = next<int (*)(int)>("close");
    const std::lock_guard guard(lock());
    const Opened* entry = openedAs(descriptor);
    const bool file = entry && entry->folderPath.empty();
    const unsigned long inode = file ? entry->inode : 0;
    if (descriptor >= 0 && descriptor < kMostDescriptors) {
        opened()[descriptor] = {};
        accepted()[descriptor] = false;
    }
    const int result = real(descriptor);
    if (file) line("close " + std::to_string(inode));
    return result;
}

int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return renameThrough(AT_FDCWD, from, AT_FDCWD, to, [&] { return real(from, to); });
}

int renameat(int fromAt, const char* from, int toAt, const char* to) {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return renameThrough(fromAt, from, toAt, to, [&] { return real(fromAt, from, toAt, to); });
}

int renameat2(int fromAt, const char* from, int toAt, const char* to, unsigned flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return renameThrough(fromAt, from, toAt, to, [&] { return real(fromAt, from, toAt, to, flags); });
}

int link(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("link");
    return linkThrough(AT_FDCWD, from, AT_FDCWD, to, [&] { return real(from, to); });
}

int linkat(int fromAt, const char* from, int toAt, const char* to, int flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return linkThrough(fromAt, from, toAt, to, [&] { return real(fromAt, from, toAt, to, flags); });
}

int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    return unlinkThrough(AT_FDCWD, path, false, [&] { return real(path); });
}

int unlinkat(int at, const char* path, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    return unlinkThrough(at, path, (flags & AT_REMOVEDIR) != 0, [&] { return real(at, path, flags); });
}

int rmdir(const char* path) {
    static const auto real = next<int (*)(const char*)>("rmdir");
    return unlinkThrough(AT_FDCWD, path, true, [&] { return real(path); });
}

int mkdir(const char* path, mode_t mode) {
    static const auto real = next<int (*)(const char*, mode_t)>("mkdir");
    return madeThrough("mkdir", AT_FDCWD, path, [&] { return real(path, mode); });
}

int mkdirat(int at, const char* path, mode_t mode) {
    static const auto real = next<int (*)(int, const char*, mode_t)>("mkdirat");
    return madeThrough("mkdir", at, path, [&] { return real(at, path, mode); });
}

int symlink(const char* target, const char* path) {
    static const auto real = next<int (*)(const char*, const char*)>("symlink");
    return madeThrough("symlink", AT_FDCWD, path, [&] { return real(target, path); });
}

int symlinkat(const char* target, int at, const char* path) {
    static const auto real = next<int (*)(const char*, int, const char*)>("symlinkat");
    return madeThrough("symlink", at, path, [&] { return real(target, at, path); });
}

// The driver's printed lines, which mark where a piece is among the calls.
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (stream == stdout && size * count > 1 && recording()) {
        const std::lock_guard guard(lock());
        std::string text(static_cast<const char*>(data), size * count);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        for (char& c : text) c = c == '\n' ? ' ' : c;
        line("print " + text);
    }
    return real(data, size, count, stream);
}
}
