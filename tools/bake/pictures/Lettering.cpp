/*
 * Writes styled text as an SVG document. The constructor turns the style's shares into units of
 * one layout size; page() arranges the lines in those units and wraps them in a single scale that
 * reaches the wanted font size. line() stacks the coats of paint from back to front, and they
 * refer by id to the gradient and filters from definitions(), so the ids must match in both.
 */
#include "bake/pictures/Lettering.h"

#include <cmath>
#include <sstream>

namespace bake {

namespace {

constexpr std::string_view kStyleKeys[] = {"base",     "fill",    "outline", "outlineWidth", "rim",
                                           "rimWidth", "weight",  "depth",   "shadow",       "glow",
                                           "spacing",  "stretch", "font"};

// Text is laid out at this size and then scaled, which keeps hinting out of its shapes.
constexpr double kEm = 100;
constexpr double kLineHeight = 118;
constexpr double kBaselineBelowMiddle = 37;
constexpr double kMargin = 60;

}  // namespace

// The paints are declared before the widths, which lets the widths test them here. A width without
// its paint counts as 0, so it does not push glow and shadow outwards. The shadow is an opacity
// and the stretch a factor, so neither is multiplied by kEm.
Lettering::Lettering(const Fields& style)
    : m_fill(style.texts("fill")),
      m_outline(style.text("outline")),
      m_rim(style.text("rim")),
      m_glow(style.text("glow")),
      m_font(style.text("font") == "text" ? "WenQuanYi Micro Hei" : "Smiley Sans"),
      m_weight(style.number("weight", 0.012) * kEm),
      m_outlineWidth(m_outline.empty() ? 0 : style.number("outlineWidth", 0.075) * kEm),
      m_rimWidth(m_rim.empty() ? 0 : style.number("rimWidth", 0.04) * kEm),
      m_depth(style.number("depth") * kEm),
      m_shadow(style.number("shadow")),
      m_spacing(style.number("spacing", 0.04) * kEm),
      m_stretch(style.number("stretch", 1.1)) {
    style.allowOnly(kStyleKeys);
    if (m_fill.empty()) style.fail("a style needs a \"fill\"");
}

Lettering::Page Lettering::page(const std::string& text, double fontSize) const {
    std::vector<std::string> lines;
    size_t longest = 0;
    std::istringstream in(text);
    for (std::string next; std::getline(in, next);) {
        longest = std::max(longest, splitCharacters(next).size());
        lines.push_back(next);
    }
    const double scale = fontSize / kEm;
    // Counts a full em per character. Half the size is rounded and then doubled, which keeps it
    // even and the centre on a whole pixel: four characters at font size 50 with default spacing
    // and stretch give (228.8 + 60) * 0.5 = 144.4, so a width of 288.
    const int width = 2 * std::lround((longest * (kEm + m_spacing) * m_stretch / 2 + kMargin) * scale);
    const int height = 2 * std::lround((lines.size() * kLineHeight / 2 + kMargin) * scale);

    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << width << ' ' << height << "'>" << definitions()
        << "<g font-family='" << m_font << "' font-size='" << kEm << "' letter-spacing='" << m_spacing
        << "' text-anchor='middle' stroke-linejoin='round' transform='translate(" << width / 2 << ' ' << height / 2
        << ") scale(" << scale * m_stretch << ' ' << scale << ")'>";
    for (size_t i = 0; i < lines.size(); ++i) {
        // Two lines get baselines at -59 + 37 = -22 and 59 + 37 = 96; a single line gets 37.
        const double baseline = (i - (lines.size() - 1) / 2.0) * kLineHeight + kBaselineBelowMiddle;
        svg << "<g transform='translate(0 " << baseline << ")'>" << line(lines[i]) << "</g>";
    }
    svg << "</g></svg>";
    return {svg.str(), width, height};
}

std::string Lettering::definitions() const {
    std::ostringstream svg;
    // Measured from the baseline of the line's own group, so each line shows the whole gradient.
    // Without x2 at 0 it would slant.
    svg << "<linearGradient id='face' gradientUnits='userSpaceOnUse' x2='0' y1='-78' y2='4'>";
    for (size_t i = 0; i < m_fill.size(); ++i) {
        svg << "<stop offset='" << i / std::max(1.0, m_fill.size() - 1.0) << "' stop-color='" << m_fill[i] << "'/>";
    }
    svg << "</linearGradient>";
    for (const auto& [id, blur] : {std::pair{"shadow", 3}, {"glow", 9}}) {
        svg << "<filter id='" << id << "' filterUnits='userSpaceOnUse' x='-5000' y='-150' width='10000' height='230'>"
            << "<feGaussianBlur stdDeviation='" << blur << "'/></filter>";
    }
    return svg.str();
}

std::string Lettering::line(const std::string& text) const {
    std::ostringstream svg;
    const auto coat = [&](const std::string& paint, double reach, double drop, const std::string& more = "") {
        // A stroke straddles the edge of the glyph, so growing the shape by 8.7 units takes a
        // stroke width of 17.4.
        svg << "<text xml:space='preserve' y='" << drop << "' fill='" << paint << "' stroke='" << paint
            << "' stroke-width='" << 2 * reach << "' " << more << '>' << escapeXml(text) << "</text>";
    };
    const auto deepCoat = [&](const std::string& paint, double reach) {
        if (paint.empty()) return;
        if (m_depth > 0) coat(paint, reach, m_depth);
        coat(paint, reach, 0);
    };
    const double outer = m_weight + m_outlineWidth + m_rimWidth;
    if (!m_glow.empty()) coat(m_glow, outer + 6, m_depth / 2, "filter='url(#glow)'");
    if (m_shadow > 0)
        coat("#020b22", outer, m_depth + 4, "filter='url(#shadow)' opacity='" + numberText(m_shadow) + "'");
    deepCoat(m_rim, outer);
    deepCoat(m_outline, m_weight + m_outlineWidth);
    coat("url(#face)", m_weight, 0);
    return svg.str();
}

std::vector<std::string> splitCharacters(std::string_view text) {
    std::vector<std::string> characters;
    for (char byte : text) {
        // UTF-8 continuation bytes are 10xxxxxx and join the character before them: C3 A9 becomes
        // one entry. One at the very start gets its own entry.
        const bool continues = (byte & 0xc0) == 0x80 && !characters.empty();
        (continues ? characters.back() : characters.emplace_back()) += byte;
    }
    return characters;
}

}  // namespace bake
