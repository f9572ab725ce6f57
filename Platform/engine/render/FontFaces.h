// The two font files opened once, and a letter's picture rendered from them. Each set of faces belongs to one thread:
// the game's draws with its own, and the letter worker renders with another.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextStyle.h"

using TTF_Font = struct _TTF_Font;

namespace engine {

// One font file, set to whatever size and outline is asked for.
class Face {
public:
    explicit Face(const char* file);

    bool has(char32_t code) const;
    TTF_Font* at(int size, int outline);

private:
    TTF_Font* m_font = nullptr;
    int m_size;
    int m_outline = 0;
};

// A letter's inked pixels, white with their cover as alpha, and where they sit.
struct RenderedLetter {
    Bitmap bitmap;  // Empty for a blank.
    Point offset;   // Of its bottom left corner from the pen on the baseline, in pixels.
};

class FontFaces {
public:
    // Opens both files; a missing or broken one is reported, and its letters come from the other.
    FontFaces();
    FontFaces(const FontFaces&) = delete;

    // The face that has the letter: the font's own, else the text font. Null when neither has it.
    Face* faceFor(Font font, char32_t code);
    // The letter at that size in pixels; with an outline, the stroke alone. Blank when no face has it.
    RenderedLetter render(Font font, char32_t code, int pixelSize, int outline);

private:
    std::array<std::unique_ptr<Face>, 2> m_faces;
};

}  // namespace engine
