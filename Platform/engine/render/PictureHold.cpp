#include "engine/render/PictureHold.h"

#include <algorithm>
#include <utility>

#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"

namespace engine {

PictureHold::PictureHold(std::vector<Texture*> textures) : m_textures(std::move(textures)) {
    for (Texture* texture : m_textures) texture->hold();
    warmAll();
}

PictureHold::PictureHold(PictureHold&& other) noexcept
    : m_textures(std::exchange(other.m_textures, {})), m_warmed(other.m_warmed) {}

PictureHold& PictureHold::operator=(PictureHold&& other) noexcept {
    if (this == &other) return *this;
    releaseAll();
    m_textures = std::exchange(other.m_textures, {});
    m_warmed = other.m_warmed;
    return *this;
}

void PictureHold::warmAll() {
    if (!Display::window()) return;
    for (Texture* texture : m_textures) texture->warm();
    m_warmed = true;
}

std::vector<Texture*> PictureHold::notLoaded() const {
    std::vector<Texture*> textures;
    for (Texture* texture : m_textures) {
        if (!texture->isLoaded()) textures.push_back(texture);
    }
    return textures;
}

void PictureHold::join(PictureHold other) {
    m_textures.insert(m_textures.end(), other.m_textures.begin(), other.m_textures.end());
    other.m_textures.clear();
}

// A large picture goes up over a few frames, each taking about as long as a small one.
constexpr double kMsAFrame = 3;

double PictureHold::loadPiece(double ms, bool onlyWithin, bool& waiting) {
    for (Texture* texture : m_textures) {
        if (texture->isArriving()) return texture->loadSomeDecoded(ms);
    }
    waiting = false;
    for (Texture* texture : m_textures) {
        if (texture->isLoaded()) continue;
        // One still being decoded is waited for; one that was not warmed is left to its first draw. Asked in this
        // order, since the worker may finish one in between.
        if (texture->isWarming()) {
            waiting = true;
        } else if (onlyWithin && texture->loadingMs() > ms) {
            return 0;
        } else if (const double counted = texture->loadSomeDecoded(ms); counted > 0) {
            return counted;
        }
    }
    return 0;
}

bool PictureHold::loadNextDecoded() {
    // Held before there was a window to show them in: they are decoded once there is one.
    if (!m_warmed) warmAll();
    if (!m_warmed) return !m_textures.empty();
    bool waiting = false;
    return loadPiece(kMsAFrame, false, waiting) > 0 || waiting;
}

bool PictureHold::loadDecoded(double ms, bool firstMayRunOver) {
    if (!m_warmed) warmAll();
    if (!m_warmed) return !m_textures.empty();
    bool waiting = false;
    for (double left = ms; left > 0;) {
        const double counted = loadPiece(left, !firstMayRunOver || left < ms, waiting);
        // Nothing more to load now: the rest is still being decoded or more than is left, or all are in, which
        // the next call tells when this one has loaded some.
        if (counted <= 0) return waiting || left < ms;
        left -= counted;
    }
    return true;
}

void PictureHold::makeAhead(double ms) {
    if (!m_warmed) warmAll();
    for (Texture* texture : m_textures) {
        if (ms <= 0) return;
        if (!texture->isLoaded() && !texture->isMade()) ms -= texture->makeAhead(ms);
    }
}

bool PictureHold::hasMoreToLoad() {
    if (!m_warmed) warmAll();
    if (!m_warmed) return !m_textures.empty();
    return std::ranges::any_of(m_textures, [](const Texture* texture) {
        return !texture->isLoaded() && (texture->isArriving() || texture->isWarming() || texture->isWarmed());
    });
}

void PictureHold::hasten() {
    if (!m_warmed) warmAll();
    for (Texture* texture : m_textures) {
        if (!texture->isLoaded()) texture->hasten();
    }
}

void PictureHold::waitForDecoding() const {
    if (!m_warmed) return;
    for (const Texture* texture : m_textures) texture->waitForWarming();
}

PictureHold::~PictureHold() {
    releaseAll();
}

void PictureHold::releaseAll() {
    for (Texture* texture : m_textures) texture->release();
    m_textures.clear();
}

}  // namespace engine
