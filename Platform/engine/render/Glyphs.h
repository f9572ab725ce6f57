// The two fonts: how wide a letter is, and its picture at a size. The text font stands in for letters that the
// display font lacks.
#pragma once

#include <cstddef>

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

// While one lives, glyphPicture() gives a blank for a letter not made yet and has the letter worker make it: text
// drawn meanwhile asks for its letters ahead of the frame that shows it.
class GlyphsAskedAhead {
public:
    GlyphsAskedAhead();
    GlyphsAskedAhead(const GlyphsAskedAhead&) = delete;
    ~GlyphsAskedAhead();

private:
    bool m_before;
};
// Opens the letter worker's faces now, in a frame with time to spare, rather than in that of the first dialog that
// asks it for letters.
void startLetterWorker();
// Puts the letters that the worker has made on the pages: between frames, while no drawing waits to use them.
void placeLettersMadeAhead();
// Some letters asked for ahead are not on a page yet.
bool lettersArriving();
// Returns once the worker has made every letter asked for.
void waitForLetters();
// How many letters the game's thread has made itself so far, in the frames that drew them.
size_t lettersMadeByCaller();
// At the end of a frame: makes the page that new glyphs go to once the current one is full, unless this frame began
// a page, so that the frame that fills a page (a dialog's first, most often) does not also pay for the next. Only once
// the current page is half full, and in a frame that has the time left for it.
void prepareGlyphPage();
// How many letters have been made so far, by the worker or by the game's thread: for a report or a test.
size_t glyphsMade();

}  // namespace engine
