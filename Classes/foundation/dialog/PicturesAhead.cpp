/*
 * Has pictures decoded before they are drawn, within PictureBudget. askForLayout() and askFor()
 * turn a layout or names into textures for ask(), which warms them in order and makes room for
 * each new one. An instance keeps what it had warmed in m_asked, the part of that from before
 * startOver() in m_earlier, and what it found loaded or arriving in m_loaded. The instances share
 * one registry, so that a texture asked for by two is counted once and stays warmed while the
 * other still asks for it.
 */
#include "foundation/dialog/PicturesAhead.h"

#include <algorithm>

#include <cstdlib>
#include "engine/render/Display.h"
#include "engine/render/Pictures.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"
#include "foundation/Trace.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/PictureBudget.h"

using namespace engine;

namespace {

std::vector<const PicturesAhead*>& everyOne() {
    // Never freed, so that an instance destroyed while the program exits still finds the registry.
    static auto* instances = new std::vector<const PicturesAhead*>;
    return *instances;
}

bool isWaiting(const Texture* texture) {
    return !texture->isLoaded() && (texture->isArriving() || texture->isWarming() || texture->isWarmed());
}

}  // namespace

PicturesAhead::PicturesAhead() {
    everyOne().push_back(this);
}

PicturesAhead::~PicturesAhead() {
    forget();
    std::erase(everyOne(), this);
}

size_t PicturesAhead::waitingBytes() {
    std::vector<const Texture*> counted;
    size_t bytes = 0;
    for (const PicturesAhead* ahead : everyOne()) {
        for (const Texture* texture : ahead->m_asked) {
            if (!isWaiting(texture) || std::ranges::find(counted, texture) != counted.end()) continue;
            counted.push_back(texture);
            bytes += PictureBudget::bytesOf(*texture);
        }
    }
    return bytes;
}

bool PicturesAhead::makeRoom(size_t bytes) {
    // This instance's earlier requests go before any kept page, from the back of the list. With 23
    // MB used and 4 MB wanted, dropping an earlier 4 MB picture leaves 19, and 23 fits under 24.
    while (PictureBudget::used() + bytes > PictureBudget::kBytes && !m_earlier.empty()) {
        Texture* texture = m_earlier.back();
        m_earlier.pop_back();
        std::erase(m_asked, texture);
        // Its decoded pixels are dropped only if nobody else needs them; otherwise the texture
        // just leaves this instance's lists and the loop tries the next.
        if (!texture->isLoaded() && !texture->isArriving() && !texture->isHeld() && !isAskedByAnother(texture))
            texture->forgetWarmed();
    }
    std::vector<Texture*> spared;
    // What any instance found loaded is spared, since letting it go would undo part of a page
    // being readied.
    for (const PicturesAhead* ahead : everyOne())
        spared.insert(spared.end(), ahead->m_loaded.begin(), ahead->m_loaded.end());
    return PictureBudget::makeRoom(bytes, spared);
}

void PicturesAhead::startOver() {
    // The old requests stay in m_asked, still counted and still usable; they only become the first
    // to go.
    m_earlier = m_asked;
    m_loaded.clear();
}

void PicturesAhead::ask(const std::vector<Texture*>& textures) {
    if (!Display::window()) return;
    // This comes before the loop, whose makeRoom() may let go the pages shown least lately.
    DialogPictures::keepLonger(textures);
    for (Texture* texture : textures) {
        if (texture->isLoaded() || texture->isArriving()) {
            if (std::ranges::find(m_loaded, texture) == m_loaded.end()) m_loaded.push_back(texture);
            continue;
        }
        // Wanted again, it is no longer an earlier request, so room for the next texture is not
        // made by dropping it.
        std::erase(m_earlier, texture);
        const bool asked = texture->isWarming() || texture->isWarmed();
        // Asked for already, here or by another, it is counted already.
        if (!asked && !makeRoom(PictureBudget::bytesOf(*texture))) {
            trace("not decoded ahead: ", texture->path(), ", ", PictureBudget::used() >> 10, " kB kept or ahead");
            // The rest of the list is given up too, so callers put what matters most first.
            return;
        }
        texture->warm();
        if (std::ranges::find(m_asked, texture) == m_asked.end()) m_asked.push_back(texture);
    }
}

void PicturesAhead::askForLayout(std::string_view file) {
    if (!Display::window()) return;
    // It goes with the frame.
    Layout* built = Layout::load(file);
    if (!built) return;
    // The ordinary looks are asked for first and so get the room before the disabled ones.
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
        // Names that are not found, or have no texture, are passed over.
        if (const Picture* picture = Pictures::find(name); picture && picture->texture)
            textures.push_back(picture->texture);
    }
    ask(textures);
}

bool PicturesAhead::isAskedByAnother(const Texture* texture) const {
    return std::ranges::any_of(everyOne(), [this, texture](const PicturesAhead* ahead) {
        return ahead != this && std::ranges::find(ahead->m_asked, texture) != ahead->m_asked.end();
    });
}

void PicturesAhead::forget() {
    for (Texture* texture : m_asked) {
        if (!texture->isLoaded() && !texture->isArriving() && !texture->isHeld() && !isAskedByAnother(texture))
            texture->forgetWarmed();
    }
    m_asked.clear();
    m_earlier.clear();
    m_loaded.clear();
}
