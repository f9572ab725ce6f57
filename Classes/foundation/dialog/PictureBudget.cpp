/*
 * Weighs kept pages and pictures decoded ahead against one limit, letting pages go one by one
 * until a request fits.
 */
#include "foundation/dialog/PictureBudget.h"

#include "engine/render/Texture.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/PicturesAhead.h"

using namespace engine;

size_t PictureBudget::bytesOf(const Texture& texture) {
    // Four bytes a pixel: 1024 by 1024 takes 4 MB, and six such fill kBytes.
    return size_t{4} * static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height());
}

size_t PictureBudget::used() {
    return DialogPictures::keptBytes() + PicturesAhead::waitingBytes();
}

bool PictureBudget::makeRoom(size_t bytes, const std::vector<Texture*>& spared) {
    for (;;) {
        if (used() + bytes <= kBytes) return true;
        // A request too big to fit still costs the kept pages before it fails.
        if (!DialogPictures::letLeastLatelyShownPageGo(spared)) return false;
    }
}
