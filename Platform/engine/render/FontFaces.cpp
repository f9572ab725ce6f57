/*
 * Opens each font file once and turns a letter into a bitmap trimmed to its ink, with the offset
 * that places it from the pen. FontFaces::render() finds a face through faceFor(), measures the
 * letter without its outline, renders it with the outline, then trims and copies the result. Each
 * Face is one font whose size and outline are switched as requests need, so two threads must not
 * share a set.
 */
#include "engine/render/FontFaces.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/core/Content.h"
#include "engine/render/FontFile.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr std::array kFontFiles{"orcavale/fonts/text.ttc", "orcavale/fonts/display.ttf"};
// The size a face opens at; measuring uses it too, so it is changed the least.
constexpr int kOpeningSize = 200;

// Expects 32-bit pixels with alpha in the top byte, as SDL_ttf's blended rendering gives; the
// pitch is in bytes, hence the division.
uint8_t alphaAt(const SDL_Surface& surface, int x, int y) {
    return static_cast<const uint32_t*>(surface.pixels)[y * surface.pitch / 4 + x] >> 24;
}

// The inked part of a rendered letter, with a clear pixel all round.
SDL_Rect inkOf(const SDL_Surface& surface) {
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alphaAt(surface, x, y) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    // Ink in columns 5 to 7 gives x = 4 and a width of 5. Ink in column 0 gives x = -1, so the
    // rectangle can reach one pixel outside the surface.
    return right < 0 ? SDL_Rect{} : SDL_Rect{left - 1, top - 1, right - left + 3, bottom - top + 3};
}

}  // namespace

Face::Face(const char* file) : m_size(kOpeningSize) {
    const auto path = Files::find(file);
    if (!path) reportMissing("font", file);
    if (path && TTF_Init() == 0) {
        SDL_RWops* source = openFontFile(*path);
        m_font = source ? TTF_OpenFontRW(source, 1, m_size) : nullptr;
    }
    if (path && !m_font) reportBroken(file, TTF_GetError());
    if (m_font) TTF_SetFontHinting(m_font, TTF_HINTING_NONE);
}

bool Face::has(char32_t code) const {
    return m_font && TTF_GlyphIsProvided32(m_font, code);
}

// Needs an open font, which has() makes sure of for faces that come from faceFor(). The same font
// is returned each time, so its size and outline hold only until the next call.
TTF_Font* Face::at(int size, int outline) {
    if (std::exchange(m_size, size) != size) TTF_SetFontSize(m_font, size);
    if (std::exchange(m_outline, outline) != outline) TTF_SetFontOutline(m_font, outline);
    return m_font;
}

FontFaces::FontFaces() {
    for (size_t font = 0; font < kFontFiles.size(); ++font) m_faces[font] = std::make_unique<Face>(kFontFiles[font]);
}

Face* FontFaces::faceFor(Font font, char32_t code) {
    for (const Font choice : {font, Font::Text}) {
        if (Face& face = *m_faces[static_cast<size_t>(choice)]; face.has(code)) return &face;
    }
    return nullptr;
}

RenderedLetter FontFaces::render(Font font, char32_t code, int pixelSize, int outline) {
    Face* face = faceFor(font, code);
    if (!face) return {};
    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(face->at(pixelSize, 0), code, &minX, nullptr, nullptr, &maxY, nullptr);
    // Rows from the surface's top to the baseline: a letter taller than the font's ascent pushes
    // it down, as does the outline.
    const int baseline = std::max(TTF_FontAscent(face->at(pixelSize, 0)), maxY) + outline;
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        TTF_RenderGlyph32_Blended(face->at(pixelSize, outline), code, {255, 255, 255, 255}), SDL_FreeSurface);
    const SDL_Rect ink = surface ? inkOf(*surface) : SDL_Rect{};
    if (ink.w == 0) return {};

    RenderedLetter letter{.bitmap = Bitmap(ink.w, ink.h)};
    // The border is skipped, since it may lie outside the surface.
    for (int y = 1; y < ink.h - 1; ++y) {
        for (int x = 1; x < ink.w - 1; ++x) {
            const uint8_t alpha = alphaAt(*surface, ink.x + x, ink.y + y);
            letter.bitmap.pixels[y * ink.w + x] = {alpha, alpha, alpha, alpha};
        }
    }
    // Heights count upwards: with the baseline at 40 and ink from row 10, 32 high, the corner is
    // at -2, below the baseline.
    letter.offset = {std::min(minX, 0) - outline + ink.x, baseline - ink.y - ink.h};
    return letter;
}

}  // namespace engine
