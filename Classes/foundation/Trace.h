// Lines that help a developer follow the game but tell of no fault. They are written only when the environment
// variable TIDELORN_TRACE is set, so that a player's terminal stays clean while nothing is wrong.
#pragma once

#include <cstdlib>

#include "engine/core/Log.h"

template <typename... Pieces>
void trace(const Pieces&... pieces) {
    static const bool wanted = std::getenv("TIDELORN_TRACE") != nullptr;
    if (wanted) engine::log(pieces...);
}
