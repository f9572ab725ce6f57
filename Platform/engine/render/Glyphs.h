// The two fonts: how wide a letter is, and its picture at a size. The text font stands in for letters that the
// display font lacks.
#pragma once

#include "engine/render/TextStyle.h"

namespace engine {

class Texture;

struct Glyph {
    Texture* page = nullptr;  // Null for a blank.
    Rect source;
    Point offset;  // Of its bottom left corner from the pen on the baseline, in pixels.
};

// As a share of the font size.
float glyphAdvance(Font font, char32_t code);
// With an outline, the stroke alone.
const Glyph& glyphPicture(Font font, char32_t code, int pixelSize, int outline);
// At the end of a frame: makes the page that new glyphs go to once the current one is full, unless this frame began
// a page, so that the frame that fills a page (a dialog's first, most often) does not also pay for the next. Only once
// the current page is half full, and in a frame that has the time left for it.
void prepareGlyphPage();
// How many letters have been rendered so far: for a report or a test.
size_t glyphsMade();

}  // namespace engine
