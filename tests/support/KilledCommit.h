// Runs what commits saves in a process of its own that dies before a given step of the commit on disk, as kill -9
// would, so that a test can look at what the next start finds.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/storage/Files.h"

// False when the commits had no such step: every step has been tried.
inline bool killedAtCommitStep(int step, const std::function<void()>& commit) {
    constexpr int kStopped = 86;
    engine::Files::finishSaves();
    const pid_t child = fork();
    if (child == 0) {
        engine::Files::watchCommitSteps([step](int number) {
            if (number == step) _exit(kStopped);
        });
        commit();
        // What it handed to the writer's thread lands too, as it does when a game ends.
        engine::Files::finishSaves();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == kStopped;
}

// What the next start does first: a commit that a kill cut short is finished or dropped.
inline void restartSaves() {
    engine::Files::setWritableFolder(engine::Files::writableFolder());
}
