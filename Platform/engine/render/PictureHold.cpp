#include "engine/render/PictureHold.h"

#include <utility>

#include "engine/render/Display.h"
#include "engine/render/Texture.h"

namespace engine {

PictureHold::PictureHold(std::vector<Texture*> textures) : m_textures(std::move(textures)) {
    for (Texture* texture : m_textures) {
        texture->hold();
        if (Display::window()) texture->warm();
    }
    if (!Display::window()) m_loaded = m_textures.size();
}

PictureHold::PictureHold(PictureHold&& other) noexcept
    : m_textures(std::exchange(other.m_textures, {})), m_loaded(std::exchange(other.m_loaded, 0)) {}

PictureHold& PictureHold::operator=(PictureHold&& other) noexcept {
    if (this == &other) return *this;
    releaseAll();
    m_textures = std::exchange(other.m_textures, {});
    m_loaded = std::exchange(other.m_loaded, 0);
    return *this;
}

PictureHold::~PictureHold() {
    releaseAll();
}

void PictureHold::loadNext() {
    if (isLoaded() || !m_textures[m_loaded]->isReady()) return;
    m_textures[m_loaded++]->handle();
    while (!isLoaded() && m_textures[m_loaded]->isLoaded()) ++m_loaded;
}

float PictureHold::loadedShare() const {
    return m_textures.empty() ? 1 : static_cast<float>(m_loaded) / static_cast<float>(m_textures.size());
}

void PictureHold::releaseAll() {
    for (Texture* texture : m_textures) texture->release();
    m_textures.clear();
    m_loaded = 0;
}

}  // namespace engine
