#include "engine/render/Glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include "engine/core/Content.h"
#include "engine/render/FontFile.h"
#include "engine/render/Texture.h"
#include "engine/render/UploadCost.h"
#include "engine/scene/FrameTime.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr std::array kFontFiles{"orcavale/fonts/text.ttc", "orcavale/fonts/display.ttf"};
constexpr int kMeasuringSize = 200;
constexpr int kPageSize = 1024;
constexpr int kMargin = 1;
constexpr size_t kPageBytes = size_t{kPageSize} * kPageSize * 4;
// A clear page is made only in a frame that leaves this much of the game's thread for it, less what it is expected to
// take: not in one that made many letters already, a dialog's first most often.
constexpr double kFrameMs = 14;
// The display font is narrow and slanted; it reads better with a little air.
constexpr float kDisplayTracking = 0.04f;

// One font file, set to whatever size and outline is asked for.
class Face {
public:
    explicit Face(const char* file) {
        const auto path = Files::find(file);
        if (!path) reportMissing("font", file);
        if (path && TTF_Init() == 0) {
            SDL_RWops* source = openFontFile(*path);
            m_font = source ? TTF_OpenFontRW(source, 1, m_size) : nullptr;
        }
        if (path && !m_font) reportBroken(file, TTF_GetError());
        if (m_font) TTF_SetFontHinting(m_font, TTF_HINTING_NONE);
    }

    bool has(char32_t code) const { return m_font && TTF_GlyphIsProvided32(m_font, code); }

    TTF_Font* at(int size, int outline) {
        if (std::exchange(m_size, size) != size) TTF_SetFontSize(m_font, size);
        if (std::exchange(m_outline, outline) != outline) TTF_SetFontOutline(m_font, outline);
        return m_font;
    }

private:
    TTF_Font* m_font = nullptr;
    int m_size = kMeasuringSize;
    int m_outline = 0;
};

Face* faceFor(Font font, char32_t code) {
    static auto* faces = new std::array{Face(kFontFiles[0]), Face(kFontFiles[1])};
    for (const Font choice : {font, Font::Text}) {
        if (Face& face = (*faces)[static_cast<size_t>(choice)]; face.has(code)) return &face;
    }
    return nullptr;
}

// Fills pages with glyphs, shelf by shelf.
class GlyphSheet {
public:
    Glyph add(const Bitmap& bitmap) {
        if (bitmap.width + kMargin > kPageSize || bitmap.height + kMargin > kPageSize) return {};
        if (m_left + bitmap.width + kMargin > kPageSize) startShelf(m_top + m_shelfHeight);
        if (m_pages.empty() || m_top + bitmap.height + kMargin > kPageSize) {
            m_pages.push_back(m_spare ? std::move(m_spare) : std::make_unique<Texture>(kPageSize, kPageSize));
            m_begunPage = true;
            startShelf(kMargin);
        }
        m_pages.back()->update(bitmap, m_left, m_top);
        const Glyph glyph{m_pages.back().get(), {m_left, m_top, bitmap.width, bitmap.height}};
        m_left += bitmap.width + kMargin;
        m_shelfHeight = std::max(m_shelfHeight, bitmap.height + kMargin);
        return glyph;
    }

    void prepareSpare() {
        if (std::exchange(m_begunPage, false) || m_spare || m_pages.empty()) return;
        // A clear page holds 4 MB that nothing shows; while the current one is less than half full no frame is
        // likely to fill it, and one that does makes the next page itself.
        if (m_top < kPageSize / 2) return;
        if (FrameTime::msLeft(kFrameMs) < UploadCost::makingMs(kPageBytes) + UploadCost::fillingMs(kPageBytes)) return;
        m_spare = std::make_unique<Texture>(kPageSize, kPageSize);
        m_spare->preload();
    }

private:
    void startShelf(int top) {
        m_left = kMargin;
        m_top = top;
        m_shelfHeight = 0;
    }

    std::vector<std::unique_ptr<Texture>> m_pages;
    std::unique_ptr<Texture> m_spare;  // Clear, and loaded already.
    bool m_begunPage = false;          // Since the end of the last frame.
    int m_left = 0, m_top = 0, m_shelfHeight = 0;
};

size_t g_glyphsMade = 0;

GlyphSheet& glyphSheet() {
    static auto* sheet = new GlyphSheet;
    return *sheet;
}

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
    return right < 0 ? SDL_Rect{} : SDL_Rect{left - 1, top - 1, right - left + 3, bottom - top + 3};
}

Glyph renderGlyph(Face& face, char32_t code, int pixelSize, int outline) {
    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(face.at(pixelSize, 0), code, &minX, nullptr, nullptr, &maxY, nullptr);
    const int baseline = std::max(TTF_FontAscent(face.at(pixelSize, 0)), maxY) + outline;
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        TTF_RenderGlyph32_Blended(face.at(pixelSize, outline), code, {255, 255, 255, 255}), SDL_FreeSurface);
    const SDL_Rect ink = surface ? inkOf(*surface) : SDL_Rect{};
    if (ink.w == 0) return {};

    Bitmap bitmap(ink.w, ink.h);
    for (int y = 1; y < ink.h - 1; ++y) {
        for (int x = 1; x < ink.w - 1; ++x) {
            const uint8_t alpha = alphaAt(*surface, ink.x + x, ink.y + y);
            bitmap.pixels[y * ink.w + x] = {alpha, alpha, alpha, alpha};
        }
    }
    Glyph glyph = glyphSheet().add(bitmap);
    glyph.offset = {std::min(minX, 0) - outline + ink.x, baseline - ink.y - ink.h};
    return glyph;
}

float measure(Font font, char32_t code) {
    Face* face = faceFor(font, code);
    int advance = 0;
    if (face) TTF_GlyphMetrics32(face->at(kMeasuringSize, 0), code, nullptr, nullptr, nullptr, nullptr, &advance);
    if (!face && code >= ' ') {
        std::array<char, 16> name{};
        std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(code));
        reportMissing("glyph", name.data());
    }
    return static_cast<float>(advance) / kMeasuringSize + (font == Font::Display ? kDisplayTracking : 0);
}

uint64_t keyOf(Font font, char32_t code, uint64_t pixelSize = 0, uint64_t outline = 0) {
    return code | static_cast<uint64_t>(font) << 24 | outline << 32 | pixelSize << 48;
}

}  // namespace

float glyphAdvance(Font font, char32_t code) {
    static auto* advances = new std::unordered_map<uint64_t, float>;
    const auto [entry, isNew] = advances->try_emplace(keyOf(font, code));
    if (isNew) entry->second = measure(font, code);
    return entry->second;
}

size_t glyphsMade() {
    return g_glyphsMade;
}

void prepareGlyphPage() {
    glyphSheet().prepareSpare();
}

const Glyph& glyphPicture(Font font, char32_t code, int pixelSize, int outline) {
    static auto* glyphs = new std::unordered_map<uint64_t, Glyph>;
    const auto [entry, isNew] = glyphs->try_emplace(keyOf(font, code, pixelSize, outline));
    if (Face* face = isNew ? faceFor(font, code) : nullptr) {
        entry->second = renderGlyph(*face, code, pixelSize, outline);
        ++g_glyphsMade;
    }
    return entry->second;
}

}  // namespace engine
