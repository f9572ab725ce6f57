/*
 * Draws a panel in layers: the fill, the background picture over it, then the children, which are
 * cut to its bounds if clipping is on.
 */
#include "engine/widgets/Panel.h"

#include "engine/render/Renderer.h"

namespace engine {

Panel* Panel::create(Size size) {
    auto* panel = make<Panel>();
    panel->setSize(size);
    return panel;
}

void Panel::setBackground(std::string_view picture) {
    m_look.background = picture.empty() ? nullptr : Pictures::get(picture);
}

void Panel::setFill(Color color, uint8_t opacity) {
    m_look.fill = color;
    m_look.fillOpacity = opacity;
}

void Panel::draw(Renderer& renderer, const DrawState& state) {
    if (m_look.fillOpacity > 0) {
        DrawState filled = state;
        // An opacity of 51 leaves a fifth of the alpha passed in, for the fill alone; the
        // background keeps the whole.
        filled.alpha *= static_cast<float>(m_look.fillOpacity) / 255;
        renderer.drawShaded(filled, nullptr, {}, localBounds(), m_look.fill, m_look.fill);
    }
    if (m_look.background) renderer.drawSliced(state, *m_look.background, localBounds());
}

void Panel::drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) {
    if (!m_look.clips) return Widget::drawTree(renderer, own, passed);
    draw(renderer, own);
    // The clip holds for the children only; the panel itself is drawn before it.
    renderer.clip(own.toScreen.bounds(localBounds()), [&] { drawChildren(renderer, passed); });
}

}  // namespace engine
