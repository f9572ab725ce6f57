// Lays UTF-8 text out in lines and draws it from a shared sheet of glyphs, so that all text is one batch.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/TextStyle.h"
#include "engine/scene/Node.h"

namespace engine {

struct TextLayout {
    struct Letter {
        char32_t code;
        float x;
    };
    struct Line {
        std::vector<Letter> letters;
        float width = 0;
    };

    std::vector<Line> lines;  // Never empty.
    float lineHeight = 0;
    Size size;
};

// Bytes that are no UTF-8 become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// A `wrapWidth` of 0 breaks lines only at line feeds.
TextLayout layOutText(std::string_view text, const TextStyle& style, float wrapWidth = 0);

// Draws into `area` from its top; `alignment` is 0 for flush left to 1 for flush right.
void drawTextLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
                    const Rect& area, float alignment);

}  // namespace engine
