#include "foundation/dialog/PicturesAhead.h"

#include <algorithm>

#include "engine/render/Display.h"
#include "engine/render/Pictures.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"

using namespace engine;

void PicturesAhead::ask(const std::vector<Texture*>& textures) {
    if (!Display::window()) return;
    for (Texture* texture : textures) {
        if (texture->isLoaded() || texture->isArriving()) continue;
        texture->warm();
        if (std::ranges::find(m_asked, texture) == m_asked.end()) m_asked.push_back(texture);
    }
}

void PicturesAhead::askForLayout(std::string_view file) {
    if (!Display::window()) return;
    // It goes with the frame.
    Layout* built = Layout::load(file);
    if (!built) return;
    ask(Pictures::filesDrawnBy(*built));
    // Then its buttons as they look when they cannot be pressed, which a page's code shows of a prize not yet won:
    // in grey, or their disabled pictures.
    built->walk([](Node* node) {
        if (auto* button = dynamic_cast<Button*>(node)) button->setBright(false);
    });
    ask(Pictures::filesDrawnBy(*built));
}

void PicturesAhead::askFor(const std::vector<std::string>& pictures) {
    std::vector<Texture*> textures;
    for (const std::string& name : pictures) {
        if (const Picture* picture = Pictures::find(name); picture && picture->texture)
            textures.push_back(picture->texture);
    }
    ask(textures);
}

void PicturesAhead::forget() {
    for (Texture* texture : m_asked) {
        if (!texture->isLoaded() && !texture->isArriving() && !texture->isHeld()) texture->forgetWarmed();
    }
    m_asked.clear();
}
