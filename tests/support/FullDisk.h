// Runs a function as on a full disk: whatever it writes to a file beyond the first `room` bytes fails.
#pragma once

#include <sys/resource.h>

#include <csignal>

template <typename Write>
auto onFullDisk(Write write, rlim_t room = 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tight{room, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    struct Restore {
        rlimit limit;
        ~Restore() { setrlimit(RLIMIT_FSIZE, &limit); }
    } restore{limit};
    return write();
}
