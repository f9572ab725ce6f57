// Preloaded into the game by tools/stress, it makes the saves named in TIDELORN_REFUSED (NAME,NAME,...) refuse every
// change, as an immutable file does: opening one for writing, renaming onto it, removing it and linking it all fail
// with EPERM. It stands in for `chattr +i` on a folder that a piece makes from nothing.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Interpose.h"

namespace {

using shim::next;

bool refused(const char* path) {
    static const std::string names = [] {
        const char* text = std::getenv("TIDELORN_REFUSED");
        return "," + std::string(text ? text : "") + ",";
    }();
    const char* slash = std::strrchr(path, '/');
    const std::string name(slash ? slash + 1 : path);
    return !name.empty() && names.find("," + name + ",") != std::string::npos;
}

bool writes(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC) != 0;
}

int refuse() {
    errno = EPERM;
    return -1;
}

bool mayOpen(const char* path, int flags) {
    if (!writes(flags) || !refused(path)) return true;
    refuse();
    return false;
}

}  // namespace

SHIM_OPENS_THROUGH(mayOpen)

extern "C" {

int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return refused(from) || refused(to) ? refuse() : real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return refused(from) || refused(to) ? refuse() : real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return refused(from) || refused(to) ? refuse() : real(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    return refused(path) ? refuse() : real(path);
}

int unlinkat(int folder, const char* path, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    return refused(path) ? refuse() : real(folder, path, flags);
}

int link(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("link");
    return refused(from) || refused(to) ? refuse() : real(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return refused(from) || refused(to) ? refuse() : real(fromFolder, from, toFolder, to, flags);
}
}
