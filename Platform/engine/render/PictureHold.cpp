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
}

PictureHold::PictureHold(PictureHold&& other) noexcept : m_textures(std::exchange(other.m_textures, {})) {}

PictureHold& PictureHold::operator=(PictureHold&& other) noexcept {
    if (this == &other) return *this;
    releaseAll();
    m_textures = std::exchange(other.m_textures, {});
    return *this;
}

PictureHold::~PictureHold() {
    releaseAll();
}

void PictureHold::releaseAll() {
    for (Texture* texture : m_textures) texture->release();
    m_textures.clear();
}

}  // namespace engine
