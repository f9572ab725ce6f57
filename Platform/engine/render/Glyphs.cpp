#include "engine/render/Glyphs.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Content.h"
#include "engine/render/FontFaces.h"
#include "engine/render/LetterWorker.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameTime.h"

namespace engine {
namespace {

constexpr int kMeasuringSize = 200;
constexpr int kPageSize = 1024;
constexpr int kMargin = 1;
// A clear page is made only in a frame that leaves this much of the game's thread for it, less what it is expected to
// take: not in one that made many letters already, a dialog's first most often.
constexpr double kFrameMs = 14;
// The display font is narrow and slanted; it reads better with a little air.
constexpr float kDisplayTracking = 0.04f;

// The game's thread's own faces.
FontFaces& faces() {
    static auto* instance = new FontFaces;
    return *instance;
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
        if (std::exchange(m_begunPage, false) || m_pages.empty()) return;
        // A clear page holds 4 MB that nothing shows; while the current one is less than half full no frame is
        // likely to fill it, and one that does makes the next page itself. It is made over as many frames as what is
        // left of them takes, its storage in one and its clear rows in the next ones.
        if (!m_spare && m_top < kPageSize / 2) return;
        if (!m_spare) m_spare = std::make_unique<Texture>(kPageSize, kPageSize);
        m_spare->clearSome(FrameTime::msLeft(kFrameMs));
    }

private:
    void startShelf(int top) {
        m_left = kMargin;
        m_top = top;
        m_shelfHeight = 0;
    }

    std::vector<std::unique_ptr<Texture>> m_pages;
    std::unique_ptr<Texture> m_spare;  // Clear, and loaded already or on its way.
    bool m_begunPage = false;          // Since the end of the last frame.
    int m_left = 0, m_top = 0, m_shelfHeight = 0;
};

size_t g_glyphsMade = 0;

GlyphSheet& glyphSheet() {
    static auto* sheet = new GlyphSheet;
    return *sheet;
}

float measure(Font font, char32_t code) {
    Face* face = faces().faceFor(font, code);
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

bool g_askingAhead = false;
size_t g_madeByCaller = 0;

std::unordered_map<uint64_t, Glyph>& glyphs() {
    static auto* known = new std::unordered_map<uint64_t, Glyph>;
    return *known;
}

// Asked of the letter worker, and not on a page yet.
std::unordered_set<uint64_t>& asked() {
    static auto* letters = new std::unordered_set<uint64_t>;
    return *letters;
}

Glyph place(const RenderedLetter& letter) {
    ++g_glyphsMade;
    if (letter.bitmap.width == 0) return {};
    Glyph glyph = glyphSheet().add(letter.bitmap);
    glyph.offset = letter.offset;
    return glyph;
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

void startLetterWorker() {
    LetterWorker::start();
}

void prepareGlyphPage() {
    glyphSheet().prepareSpare();
}

GlyphsAskedAhead::GlyphsAskedAhead() : m_before(std::exchange(g_askingAhead, true)) {}

GlyphsAskedAhead::~GlyphsAskedAhead() {
    g_askingAhead = m_before;
}

const Glyph& glyphPicture(Font font, char32_t code, int pixelSize, int outline) {
    static const Glyph kBlank;
    const uint64_t key = keyOf(font, code, pixelSize, outline);
    if (const auto known = glyphs().find(key); known != glyphs().end()) return known->second;
    const LetterKey letter{font, code, pixelSize, outline};
    if (g_askingAhead) {
        if (asked().insert(key).second) LetterWorker::ask(letter);
        return kBlank;
    }
    std::optional<RenderedLetter> made = asked().erase(key) > 0 ? LetterWorker::take(letter) : std::nullopt;
    if (!made) {
        made = faces().render(font, code, pixelSize, outline);
        ++g_madeByCaller;
    }
    return glyphs()[key] = place(*made);
}

void placeLettersMadeAhead() {
    for (const auto& [letter, made] : LetterWorker::takeRendered()) {
        const uint64_t key = keyOf(letter.font, letter.code, letter.pixelSize, letter.outline);
        asked().erase(key);
        if (!glyphs().contains(key)) glyphs()[key] = place(made);
    }
}

bool lettersArriving() {
    return !asked().empty();
}

size_t lettersMadeByCaller() {
    return g_madeByCaller;
}

void waitForLetters() {
    LetterWorker::waitForAll();
}

}  // namespace engine
