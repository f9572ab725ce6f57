/*
 * Crops a picture to the share that a percentage uncovers, without stretching it. A bar is one
 * rectangle and a pie a fan around the centre; both are laid out in shares from 0 to 1, which
 * cornerAt turns into matching node and texture points.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The corner at a share of the picture's width and height.
Renderer::Corner cornerAt(const Picture& picture, Point share) {
    const Rect& source = picture.source;
    const Point local{share.x * source.width, share.y * source.height};
    // Shares count upwards from the bottom, texture rows downwards from the top, hence the
    // subtraction.
    return {local, {source.x + local.x, source.top() - local.y}};
}

}  // namespace

ProgressTimer* ProgressTimer::create(std::string_view picture, Shape shape) {
    auto* timer = make<ProgressTimer>();
    timer->m_picture = Pictures::get(picture);
    timer->m_shape = shape;
    timer->setAnchor({0.5f, 0.5f});
    if (timer->m_picture) timer->setSize(timer->m_picture->size());
    return timer;
}

void ProgressTimer::setPercent(float percent) {
    // Negative numbers and NaN both fail the comparison and give 0.
    m_percent = percent > 0 ? std::min(percent, 100.0f) : 0;
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
    if (!m_picture || m_percent == 0) return;
    if (m_shape == Shape::Clockwise || m_shape == Shape::Anticlockwise) return drawPie(renderer, state);
    const float share = m_percent / 100;
    // At 30 percent FromRight spans x from 0.7 to 1, FromLeft from 0 to 0.3.
    const Point from{m_shape == Shape::FromRight ? 1 - share : 0, m_shape == Shape::FromTop ? 1 - share : 0};
    const Point to{m_shape == Shape::FromLeft ? share : 1, m_shape == Shape::FromBottom ? share : 1};
    renderer.drawFan(state, m_picture->texture,
                     std::array{cornerAt(*m_picture, from), cornerAt(*m_picture, {to.x, from.y}),
                                cornerAt(*m_picture, to), cornerAt(*m_picture, {from.x, to.y})});
}

void ProgressTimer::drawPie(Renderer& renderer, const DrawState& state) const {
    const Point centre{0.5f, 0.5f};
    std::vector corners{cornerAt(*m_picture, centre)};
    const auto addEdgePoint = [&](float degrees) {
        const Point way{std::sin(toRadians(m_shape == Shape::Clockwise ? degrees : -degrees)),
                        std::cos(toRadians(degrees))};
        // Dividing by twice the longer component lands on the picture's edge: 30 degrees is (0.5,
        // 0.87), which becomes (0.29, 0.5) from the centre.
        corners.push_back(cornerAt(*m_picture, centre + way / (2 * std::max(std::abs(way.x), std::abs(way.y)))));
    };
    const float end = m_percent * 3.6f;
    // Steps of 45 degrees include the picture's corners, which a straight line between edge points
    // would cut off. 30 percent ends at 108 degrees: points at 0, 45, 90 and 108.
    for (float degrees = 0; degrees < end; degrees += 45) addEdgePoint(degrees);
    addEdgePoint(end);
    renderer.drawFan(state, m_picture->texture, corners);
}

}  // namespace engine
