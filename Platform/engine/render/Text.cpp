/*
 * Turns UTF-8 text into positioned letters and paints them as glyph quads. Layout decodes the
 * bytes, splits them at line feeds and fills each line until the next letter would pass the wrap
 * width. Drawing then walks the finished layout once for each coat. The style given for drawing
 * needs the font and size that the layout was made with, because letter positions and line height
 * were computed from them.
 */
#include "engine/render/Text.h"

#include <algorithm>
#include <bit>

#include "engine/render/Glyphs.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// As shares of the font size.
constexpr float kLineHeight = 1.3f;
constexpr float kCentreAboveBaseline = 0.36f;
constexpr float kShadeTop = 0.7f;

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::u32string_view kNeverFirst = U"，。、；：？！）》」』】”’…％,.;:?!)%";

// The ASCII test comes first because std::isalnum is undefined for values that an unsigned char
// cannot hold.
bool isWordLetter(char32_t code) {
    return code < 128 && std::isalnum(static_cast<int>(code));
}

// Needs an index of at least 1. "ab" may not part, "a b" may part on either side of the space, and
// a full stop stays with the letter before it.
bool mayBreakBefore(std::u32string_view text, size_t index) {
    return kNeverFirst.find(text[index]) == std::u32string_view::npos &&
           !(isWordLetter(text[index - 1]) && isWordLetter(text[index]));
}

// Takes as much of a paragraph as fits one line.
TextLayout::Line takeLine(std::u32string_view& paragraph, const TextStyle& style, float wrapWidth) {
    TextLayout::Line line;
    size_t lastBreak = 0;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        if (i > 0 && mayBreakBefore(paragraph, i)) lastBreak = i;
        const float advance = glyphAdvance(style.font, paragraph[i]) * static_cast<float>(style.size);
        // The first letter is taken even when it is wider than the line, so a call on a non-empty
        // paragraph shortens it and the loop in layOutText() ends.
        if (wrapWidth > 0 && i > 0 && line.width + advance > wrapWidth) {
            // Goes back to the last allowed break, whose letter's x is the width of what stays.
            // Without a break the word is cut where it stops fitting.
            if (lastBreak > 0 && lastBreak < i) {
                line.width = line.letters[lastBreak].x;
                line.letters.resize(lastBreak);
            }
            break;
        }
        line.letters.push_back({paragraph[i], line.width});
        line.width += advance;
    }
    paragraph.remove_prefix(line.letters.size());
    return line;
}

// At size 20 the upper colour is reached 14 above the baseline, 7 is halfway, and the baseline and
// below have the lower colour.
Color shadeAt(const TextStyle& style, float aboveBaseline) {
    if (!style.lowerColor) return style.color;
    const float share = std::clamp(aboveBaseline / (kShadeTop * static_cast<float>(style.size)), 0.0f, 1.0f);
    const auto blend = [share](float low, float high) { return static_cast<uint8_t>(mix(low, high, share)); };
    return {blend(style.lowerColor->r, style.color.r), blend(style.lowerColor->g, style.color.g),
            blend(style.lowerColor->b, style.color.b)};
}

// One coat of paint over all the letters: the shadow, the outline or the face.
struct Coat {
    int outline = 0;
    int drop = 0;
    bool isFace = false;
};

void drawCoat(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
              const Rect& area, float alignment, Coat coat) {
    // Glyphs are rendered for the window's size, in steps, and unscaled text is set on whole pixels.
    const float density = std::clamp(std::ceil(renderer.pixelDensity() * 2 - 0.2f) / 2, 1.0f, 3.0f);
    const auto toPixels = [density](int points) {
        return static_cast<int>(std::lround(static_cast<float>(points) * density));
    };
    const Transform& map = state.toScreen;
    const bool snaps = map.a == 1 && map.d == 1 && renderer.pixelDensity() == 1;

    // Puts the middle of the letters on the middle of the line: at size 20 the line is 26 high and
    // the baseline 13 + 7.2 = 20.2 below the top.
    float baseline = area.top() - layout.lineHeight / 2 - kCentreAboveBaseline * static_cast<float>(style.size) -
                     static_cast<float>(coat.drop);
    for (const TextLayout::Line& line : layout.lines) {
        for (const TextLayout::Letter& letter : line.letters) {
            const Glyph& glyph = glyphPicture(style.font, letter.code, toPixels(style.size), toPixels(coat.outline));
            // Positions were fixed by the layout, so a glyph without a page leaves its gap.
            if (!glyph.page) continue;
            Point pen{area.x + (area.width - line.width) * alignment + letter.x, baseline};
            // Rounds on the screen, then goes back into the node: with tx 0.5, 10.3 becomes 11 -
            // 0.5 = 10.5.
            if (snaps) pen = {std::round(pen.x + map.tx) - map.tx, std::round(pen.y + map.ty) - map.ty};
            const Rect place{pen + glyph.offset / density,
                             Size{glyph.source.width / density, glyph.source.height / density}};
            renderer.drawShaded(state, glyph.page, glyph.source, place,
                                coat.isFace ? shadeAt(style, place.top() - pen.y) : style.outlineColor,
                                coat.isFace ? shadeAt(style, place.y - pen.y) : style.outlineColor);
        }
        baseline -= layout.lineHeight;
    }
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        const int ones = std::countl_one(lead);
        // The lead's leading ones give the sequence length: E2 82 AC has three, so 2 is kept, two
        // more bytes are due, and the result is 0x20AC.
        char32_t code = lead & (0x7F >> ones);
        int missing = std::max(ones - 1, 0);
        for (; missing > 0 && i < text.size() && (text[i] & 0xC0) == 0x80; --missing)
            code = code << 6 | (text[i++] & 0x3F);
        codes += missing > 0 || ones == 1 || ones > 4 ? kReplacement : code;
    }
    return codes;
}

TextLayout layOutText(std::string_view text, const TextStyle& style, float wrapWidth) {
    TextLayout layout;
    const std::u32string codes = decodeUtf8(text);
    // Running up to and including the size gives empty text one line, and text that ends in a line
    // feed an empty last line.
    for (size_t start = 0; start <= codes.size();) {
        const size_t end = std::min(codes.find(U'\n', start), codes.size());
        std::u32string_view paragraph = std::u32string_view(codes).substr(start, end - start);
        do {
            layout.lines.push_back(takeLine(paragraph, style, wrapWidth));
            layout.size.width = std::max(layout.size.width, layout.lines.back().width);
        } while (!paragraph.empty());
        start = end + 1;
    }
    layout.lineHeight = std::round(kLineHeight * static_cast<float>(style.size));
    layout.size.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

void drawTextLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
                    const Rect& area, float alignment) {
    // Each coat covers all letters before the next begins, so no letter's outline lies over its
    // neighbour's face.
    const auto paint = [&](Coat coat) { drawCoat(renderer, state, layout, style, area, alignment, coat); };
    if (style.shadow > 0) paint({.outline = style.outline, .drop = style.shadow});
    if (style.outline > 0) paint({.outline = style.outline});
    paint({.isFace = true});
}

}  // namespace engine
