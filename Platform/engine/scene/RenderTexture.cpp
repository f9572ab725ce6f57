/*
 * Keeps the picture as a bitmap in memory, which drawNode and erase change, beside the texture
 * that shows it. Both methods only mark the change; the next draw uploads the bitmap, so several
 * changes between two draws cost one upload.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : m_bitmap(width, height), m_texture(std::make_unique<Texture>(width, height)) {
    setAnchor({0.5f, 0.5f});
    setSize({width, height});
}

// Defined here, where Texture is a complete type, because the unique_ptr must be able to delete
// it.
RenderTexture::~RenderTexture() = default;

void RenderTexture::drawNode(Node* node) {
    Renderer& renderer = Renderer::instance();
    m_bitmap = renderer.capture(m_bitmap, [&] { node->visit(renderer, {}); });
    m_changed = true;
}

void RenderTexture::erase(Point from, Point to, float radius) {
    const auto span = [radius](float a, float b, int limit) {
        // A half-open range of pixels, clamped to the bitmap: 10 to 20 with radius 3 gives 7 up
        // to, but not including, 24.
        return std::pair(std::max(static_cast<int>(std::min(a, b) - radius), 0),
                         std::min(static_cast<int>(std::max(a, b) + radius) + 1, limit));
    };
    const auto [left, right] = span(from.x, to.x, m_bitmap.width);
    const auto [bottom, top] = span(from.y, to.y, m_bitmap.height);
    const Point way = (to - from).normalized();
    const float length = from.distanceTo(to);
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Point offset = Point(x, y) + Point{0.5f, 0.5f} - from;
            // How far along the stroke the point nearest to the pixel's centre lies; the clamp to
            // both ends rounds them.
            const float along = std::clamp(offset.x * way.x + offset.y * way.y, 0.0f, length);
            if (offset.distanceTo(way * along) <= radius) m_bitmap.at(x, y) = {};
        }
    }
    m_changed = true;
}

void RenderTexture::draw(Renderer& renderer, const DrawState& state) {
    if (std::exchange(m_changed, false)) m_texture->update(m_bitmap);
    renderer.draw(state, {.texture = m_texture.get(), .source = localBounds()}, localBounds());
}

}  // namespace engine
