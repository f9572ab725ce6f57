// Brings the host's results to the game from a thread of its own, in order, as a phone's host would.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/PendingWork.h"

class ResultCourier {
public:
    void send(int code, std::string text);

private:
    struct Result {
        int code;
        std::string text;
        engine::PendingWork pending;
    };

    void run(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_added;
    std::deque<Result> m_results;
    std::jthread m_thread{[this](std::stop_token stop) { run(stop); }};
};
