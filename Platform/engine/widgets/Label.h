// UTF-8 text, in a layout or on any node. Its size follows its text unless it is given a box.
// setColor() tints it, which gives white text that colour.
#pragma once

#include "engine/render/TextStyle.h"
#include "engine/widgets/Widget.h"

namespace engine {

struct TextLayout;

enum class Align { Left, Centre, Right };
enum class VerticalAlign { Top, Centre, Bottom };

class Label : public Widget {
public:
    // Plain white text.
    static Label* create(std::string_view text, int fontSize);
    // In a text style of the kit, such as "gold"; a font size of 0 keeps the style's.
    static Label* create(std::string_view text, std::string_view style, int fontSize = 0);

    void setText(std::string_view text);
    const std::string& text() const { return m_format.text; }
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return m_format.style; }
    void setFontSize(int size);
    void setTextColor(Color color);
    // Lines wrap at the box's width. With a height of 0 the label grows with its text.
    void setSize(Size box) override;
    // Text that is wider is drawn smaller; 0 for no limit.
    void setMaxWidth(float width);
    void setAlign(Align align, VerticalAlign vertical = VerticalAlign::Centre);

protected:
    Widget* makeCopy() const override { return copyAs<Label>(); }
    template <typename T>
    T* copyAs() const {
        T* copy = make<T>();
        static_cast<Label*>(copy)->m_format = m_format;
        static_cast<Label*>(copy)->m_layout = m_layout;
        return copy;
    }
    void draw(Renderer& renderer, const DrawState& state) override;
    // Draws other text in this label's place and style, and returns the local point at which it ends.
    Point drawText(Renderer& renderer, const DrawState& state, const TextLayout& layout) const;
    // The scale at which such text is drawn.
    float shrinkFor(const TextLayout& layout) const;

private:
    struct Format {
        std::string text;
        TextStyle style;
        Size box;
        float maxWidth = 0;
        Align align = Align::Centre;
        VerticalAlign vertical = VerticalAlign::Centre;
    };

    void arrange();

    Format m_format;
    std::shared_ptr<const TextLayout> m_layout;
};

}  // namespace engine
