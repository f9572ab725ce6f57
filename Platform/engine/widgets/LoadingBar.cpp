/*
 * Draws an image only up to a share of its width, kept between 0 and 100.
 */
#include "engine/widgets/LoadingBar.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

void LoadingBar::setPercent(float percent) {
    m_percent = percent > 0 ? std::min(percent, 100.0f) : 0;
}

Widget* LoadingBar::makeCopy() const {
    auto* copy = copyAs<LoadingBar>();
    copy->m_percent = m_percent;
    return copy;
}

void LoadingBar::draw(Renderer& renderer, const DrawState& state) {
    if (!picture() || m_percent == 0) return;
    Rect area = localBounds();
    area.width *= m_percent / 100;
    Picture shown = *picture();
    // Cropping the source by the same share keeps the picture from being squeezed into the
    // narrower area.
    if (!shown.insets.any()) shown.source.width *= m_percent / 100;
    renderer.drawSliced(state, shown, area, {.grey = !isBright()});
}

}  // namespace engine
