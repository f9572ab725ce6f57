// What the preloaded stress shims share: the C library's own function behind a shim's, and the three opens that a
// shim which looks at opened paths stands in for.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>

namespace shim {

// The next definition of a C library function past the shim's own.
template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The mode that an open carries as its last argument when its flags create a file.
inline mode_t modeOf(int flags, va_list rest) {
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
}

// An open, through `beforeOpen(path, flags)` first: false fails it with the errno that the shim set.
template <typename Real, typename... Arguments>
int openThrough(bool (*beforeOpen)(const char*, int), Real real, const char* path, int flags, mode_t mode,
                Arguments... folder) {
    if (!beforeOpen(path, flags)) return -1;
    return real(folder..., path, flags, mode);
}

}  // namespace shim

// Declares `mode`: that of the open this stands in, read off its variadic tail.
#define SHIM_OPEN_MODE(flags)                      \
    va_list rest;                                  \
    va_start(rest, flags);                         \
    const mode_t mode = shim::modeOf(flags, rest); \
    va_end(rest)

// Defines open, open64 and openat as the C library's own, asked through `beforeOpen` first. Once, at file scope.
#define SHIM_OPENS_THROUGH(beforeOpen)                                                      \
    extern "C" int open(const char* path, int flags, ...) {                                 \
        static const auto real = shim::next<int (*)(const char*, int, ...)>("open");        \
        SHIM_OPEN_MODE(flags);                                                              \
        return shim::openThrough(beforeOpen, real, path, flags, mode);                      \
    }                                                                                       \
    extern "C" int open64(const char* path, int flags, ...) {                               \
        static const auto real = shim::next<int (*)(const char*, int, ...)>("open64");      \
        SHIM_OPEN_MODE(flags);                                                              \
        return shim::openThrough(beforeOpen, real, path, flags, mode);                      \
    }                                                                                       \
    extern "C" int openat(int folder, const char* path, int flags, ...) {                   \
        static const auto real = shim::next<int (*)(int, const char*, int, ...)>("openat"); \
        SHIM_OPEN_MODE(flags);                                                              \
        return shim::openThrough(beforeOpen, real, path, flags, mode, folder);              \
    }
