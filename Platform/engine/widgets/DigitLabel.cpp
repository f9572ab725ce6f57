/*
 * Draws text by cutting one cell per character out of a strip picture. The setters store their
 * value in m_format and call arrange(), which works out the scale and the widget's size; draw()
 * relies on both. A character's place in m_format.characters is the index of its cell.
 */
#include "engine/widgets/DigitLabel.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

DigitLabel* DigitLabel::create(std::string_view text, std::string_view strip, float cellWidth,
                               std::string_view characters) {
    auto* label = make<DigitLabel>();
    label->setStrip(strip, cellWidth, characters);
    label->setText(text);
    return label;
}

void DigitLabel::setStrip(std::string_view strip, float cellWidth, std::string_view characters) {
    m_format.strip = Pictures::get(strip);
    m_format.cellWidth = std::max(cellWidth, 1.0f);
    // A strip 120 wide with cells of 12 keeps the first 10 characters. Without a strip none are
    // kept, so draw() finds no character and never touches the null strip.
    const float cells = m_format.strip ? m_format.strip->size().width / m_format.cellWidth : 0;
    m_format.characters = characters.substr(0, std::lround(cells));
    arrange();
}

void DigitLabel::setText(std::string_view text) {
    m_format.text = text;
    arrange();
}

void DigitLabel::setSpacing(float spacing) {
    m_format.spacing = spacing;
    arrange();
}

void DigitLabel::setMaxWidth(float width) {
    m_format.maxWidth = width;
    arrange();
}

void DigitLabel::arrange() {
    const auto count = static_cast<float>(m_format.text.size());
    // No spacing follows the last cell: three cells of 10 with spacing 2 take 3 * 12 - 2 = 34. The
    // lower bound covers empty text, which would give -2.
    const float width = std::max(count * (m_format.cellWidth + m_format.spacing) - m_format.spacing, 0.0f);
    m_shrink = m_format.maxWidth > 0 && width > m_format.maxWidth ? m_format.maxWidth / width : 1;
    setSize({width * m_shrink, m_format.strip ? m_format.strip->size().height * m_shrink : 0});
}

Widget* DigitLabel::makeCopy() const {
    auto* copy = make<DigitLabel>();
    copy->m_format = m_format;
    copy->m_shrink = m_shrink;
    return copy;
}

void DigitLabel::draw(Renderer& renderer, const DrawState& state) {
    Rect cell = localBounds();
    cell.width = m_format.cellWidth * m_shrink;
    for (const char character : m_format.text) {
        if (const size_t index = m_format.characters.find(character); index != std::string::npos) {
            const Rect& strip = m_format.strip->source;
            const Rect source{strip.x + static_cast<float>(index) * m_format.cellWidth, strip.y, m_format.cellWidth,
                              strip.height};
            renderer.drawShaded(state, m_format.strip->texture, source, cell, kWhite, kWhite);
        }
        // Moves on for an unlisted character too, which leaves its gap.
        cell.x += cell.width + m_format.spacing * m_shrink;
    }
}

}  // namespace engine
