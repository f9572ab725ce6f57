// A number drawn from a strip of equal cells, one for each of its characters. Others leave a gap.
#pragma once

#include "engine/render/Pictures.h"
#include "engine/widgets/Widget.h"

namespace engine {

class DigitLabel : public Widget {
public:
    // The order of the kit's strips. A shorter strip holds the first of these: ten digits, or those and a ":".
    static constexpr std::string_view kCharacters = "0123456789:.,+-x/%";

    // The cells are as high as the strip.
    static DigitLabel* create(std::string_view text, std::string_view strip, float cellWidth,
                              std::string_view characters = kCharacters);

    void setStrip(std::string_view strip, float cellWidth, std::string_view characters = kCharacters);
    void setText(std::string_view text);
    void setNumber(int64_t number) { setText(std::to_string(number)); }
    const std::string& text() const { return m_format.text; }
    // Added between cells; negative moves them closer.
    void setSpacing(float spacing);
    // A number that is wider is drawn smaller; 0 for no limit.
    void setMaxWidth(float width);

protected:
    Widget* makeCopy() const override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Format {
        std::string text;
        std::string characters;
        const Picture* strip = nullptr;
        float cellWidth = 0;
        float spacing = 0;
        float maxWidth = 0;
    };

    void arrange();

    Format m_format;
    float m_shrink = 1;
};

}  // namespace engine
