// A style of lettering: a gradient face inside an outline and a rim, with depth, shadow and glow.
// Its measures are shares of the font size, so one style serves every size.
#pragma once

#include "bake/pictures/Fields.h"

namespace bake {

class Lettering {
public:
    // An SVG document with room to spare around the text.
    struct Page {
        std::string svg;
        int width, height;
    };

    explicit Lettering(const Fields& style);

    // Lines are centred; a single line's middle is the page's middle.
    Page page(const std::string& text, double fontSize) const;

private:
    std::string definitions() const;
    std::string line(const std::string& text) const;

    std::vector<std::string> m_fill;
    std::string m_outline, m_rim, m_glow, m_font;
    double m_weight, m_outlineWidth, m_rimWidth, m_depth, m_shadow, m_spacing, m_stretch;
};

// The characters of UTF-8 text.
std::vector<std::string> splitCharacters(std::string_view text);

}  // namespace bake
