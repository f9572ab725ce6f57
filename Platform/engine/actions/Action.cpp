#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Tween::start(Node* target) {
    m_target = target;
    m_elapsed = 0;
    begin();
}

std::optional<float> Tween::advance(RunningAction&, float seconds) {
    constexpr float kTolerance = 1e-4f;
    m_elapsed += seconds;
    if (m_elapsed + kTolerance >= m_duration) {
        update(1);
        return std::clamp(m_elapsed - m_duration, 0.0f, seconds);
    }
    const float share = m_elapsed / m_duration;
    update(m_ease ? m_ease(share) : share);
    return std::nullopt;
}

}  // namespace engine
