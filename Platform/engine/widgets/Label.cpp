/*
 * Lays text out once and draws the stored layout until something that affects its measure changes.
 * Setters of text, font, box or width limit go through arrange(), which replaces m_layout and sets
 * the widget's size. Colour and alignment are read at drawing, so their setters skip it.
 */
#include "engine/widgets/Label.h"

#include <algorithm>

#include "engine/render/Text.h"
#include "engine/widgets/Layout.h"

namespace engine {

Label* Label::create(std::string_view text, int fontSize) {
    auto* label = make<Label>();
    label->m_format.style.size = fontSize;
    label->setText(text);
    return label;
}

Label* Label::create(std::string_view text, std::string_view style, int fontSize) {
    auto* label = make<Label>();
    label->m_format.style = Layout::textStyle(style);
    if (fontSize > 0) label->m_format.style.size = fontSize;
    label->setText(text);
    return label;
}

void Label::setText(std::string_view text) {
    // A new label has empty text but no layout, so even a first empty text must go on to
    // arrange().
    if (m_layout && text == m_format.text) return;
    m_format.text = text;
    arrange();
}

void Label::setStyle(const TextStyle& style) {
    m_format.style = style;
    arrange();
}

void Label::setFontSize(int size) {
    m_format.style.size = size;
    arrange();
}

void Label::setTextColor(Color color) {
    m_format.style.color = color;
    m_format.style.lowerColor.reset();
}

void Label::setSize(Size box) {
    m_format.box = box;
    arrange();
}

void Label::setMaxWidth(float width) {
    m_format.maxWidth = width;
    arrange();
}

void Label::setAlign(Align align, VerticalAlign vertical) {
    m_format.align = align;
    m_format.vertical = vertical;
}

void Label::arrange() {
    constexpr int kLargestFont = 200;
    m_format.style.size = std::clamp(m_format.style.size, 1, kLargestFont);
    const Size box = m_format.box;
    // Text that may shrink does so instead of wrapping.
    m_layout =
        std::make_shared<TextLayout>(layOutText(m_format.text, m_format.style, m_format.maxWidth > 0 ? 0 : box.width));
    const float shrink = shrinkFor(*m_layout);
    // A box side above 0 wins; the other follows the text. Text of 300 by 30 with a limit of 200
    // and no box gives 200 by 20.
    Widget::setSize({box.width > 0 ? box.width : m_layout->size.width * shrink,
                     box.height > 0 ? box.height : m_layout->size.height * shrink});
}

float Label::shrinkFor(const TextLayout& layout) const {
    return m_format.maxWidth > 0 && layout.size.width > m_format.maxWidth ? m_format.maxWidth / layout.size.width : 1;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (m_layout) drawText(renderer, state, *m_layout);
}

Point Label::drawText(Renderer& renderer, const DrawState& state, const TextLayout& layout) const {
    const float shrink = shrinkFor(layout);
    const float across = static_cast<float>(m_format.align) / 2;
    const float down = static_cast<float>(m_format.vertical) / 2;
    const Rect box = localBounds();
    const Size shown{layout.size.width * shrink, layout.size.height * shrink};
    // The y axis points up, hence 1 - down. Text 40 high in a box of 100 starts 60 above the box's
    // lower edge for Top, 30 for Centre and 0 for Bottom.
    const Point corner{box.x + (box.width - shown.width) * across, box.y + (box.height - shown.height) * (1 - down)};

    DrawState placed = state;
    placed.toScreen = state.toScreen * Transform{shrink, 0, 0, shrink, corner.x, corner.y};
    drawTextLayout(renderer, placed, layout, m_format.style, {Point{}, layout.size}, across);
    return corner + Point{shown.width, shown.height / 2};
}

}  // namespace engine
