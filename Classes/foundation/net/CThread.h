// Base of the workers: runs Run() on a detached thread. A worker cannot be stopped, so it must never be destroyed.
#pragma once

#include <thread>

class CThread {
protected:
    ~CThread() = default;

    void Start() {
        std::thread([this] { Run(); }).detach();
    }

    virtual void Run() = 0;
};
