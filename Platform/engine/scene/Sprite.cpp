/*
 * Shows a picture at the picture's own size: flat through drawSliced or, while the ripple has an
 * amplitude, as a grid of small fans whose texture points sway. Without a picture it draws
 * nothing.
 */
#include "engine/scene/Sprite.h"

#include <array>

#include "engine/render/Renderer.h"

namespace engine {

Sprite* Sprite::create(std::string_view picture) {
    auto* sprite = make<Sprite>();
    if (!picture.empty()) sprite->setPicture(picture);
    return sprite;
}

Sprite::Sprite() {
    setAnchor({0.5f, 0.5f});
}

bool Sprite::setPicture(std::string_view name) {
    const Picture* picture = Pictures::get(name);
    // Goes through the virtual overload, so that a subclass overriding it also hears of pictures
    // set by name.
    if (picture) setPicture(picture);
    return picture != nullptr;
}

void Sprite::setPicture(const Picture* picture) {
    m_picture = picture;
    setSize(picture ? picture->size() : Size{});
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!m_picture) return;
    if (m_ripple.amplitude != 0) return drawRippled(renderer, state);
    renderer.drawSliced(state, *m_picture, localBounds(), {m_flipX, m_flipY, m_additive});
}

// The grid stands still and the picture sways under it; its edges stay where they are.
void Sprite::drawRippled(Renderer& renderer, const DrawState& state) const {
    constexpr float kRadiansPerPoint = 0.01f;
    const int cells = m_ripple.cells;
    const Rect& source = m_picture->source;
    const auto corner = [&](int column, int row) {
        const Point share = Point(column, row) / static_cast<float>(cells);
        const Point local{share.x * size().width, share.y * size().height};
        // One full wave takes about 628 points of x + y.
        const float angle = m_ripple.phase + (local.x + local.y) * kRadiansPerPoint;
        // The remainder is 0 at the first and the last corner alike, so the left and right borders
        // get no sideways sway, and the top and bottom ones no vertical sway.
        const Point sway{column % cells ? std::sin(angle) : 0, row % cells ? std::cos(angle) : 0};
        const Point pixel{source.x + share.x * source.width, source.top() - share.y * source.height};
        // Sine and cosine run from -1 to 1, so half the amplitude makes the whole swing equal to
        // it.
        return Renderer::Corner{local, pixel + sway * (m_ripple.amplitude / 2)};
    };
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            renderer.drawFan(state, m_picture->texture,
                             std::array{corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                                        corner(column, row + 1)});
        }
    }
}

}  // namespace engine
