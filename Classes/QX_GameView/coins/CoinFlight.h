// The moves that all flying coins share.
#pragma once

#include "engine/actions/Actions.h"

namespace CoinFlight {

// Appears on the way up, and falls back.
inline engine::Action* hop(engine::Point rise, engine::Point fall) {
    using namespace engine;
    constexpr float kSeconds = 0.29f;
    return act::sequence({act::spawn({act::moveBy(kSeconds, rise, ease::out(3)), act::fadeIn(0.2f)}),
                          act::moveBy(kSeconds, fall, ease::in(3))});
}

inline engine::Action* toCounter(engine::Point from, engine::Point counter) {
    constexpr float kSpeed = 600;
    return engine::act::moveTo(from.distanceTo(counter) / kSpeed, counter);
}

}  // namespace CoinFlight
