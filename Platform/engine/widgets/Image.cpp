/*
 * Shows a picture in one of three sizings, which the last sizing call decides. Subclasses pass
 * drawPicture a picture of their own choice and keep this look.
 */
#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

Image* Image::create(std::string_view picture) {
    auto* image = make<Image>();
    image->setPicture(picture);
    return image;
}

void Image::setPicture(std::string_view name) {
    setPicture(name.empty() ? nullptr : Pictures::get(name));
}

void Image::setPicture(const Picture* picture) {
    m_look.picture = picture;
    // Goes past the override below, which would switch the sizing to Stretch.
    if (m_look.sizing == Sizing::Natural) Widget::setSize(picture ? picture->size() : Size{});
}

void Image::setSize(Size size) {
    m_look.sizing = Sizing::Stretch;
    Widget::setSize(size);
}

void Image::fitInto(Size size) {
    setSize(size);
    // Must follow setSize, which sets Stretch.
    m_look.sizing = Sizing::Fit;
}

void Image::draw(Renderer& renderer, const DrawState& state) {
    drawPicture(renderer, state, m_look.picture, !isBright());
}

void Image::drawPicture(Renderer& renderer, const DrawState& state, const Picture* picture, bool grey) const {
    if (!picture) return;
    const PictureOptions options{m_look.flipX, m_look.flipY, m_look.additive, grey};
    const Rect box = localBounds();
    if (m_look.sizing == Sizing::Stretch) return renderer.drawSliced(state, *picture, box, options);

    const Size own = picture->size();
    // A picture of 200 by 50 in a box of 100 by 50 gets min(0.5, 1) = 0.5 and is shown as 100 by
    // 25, placed by the anchor.
    const float k = m_look.sizing == Sizing::Fit ? std::min(box.width / own.width, box.height / own.height) : 1;
    const Size shown{own.width * k, own.height * k};
    renderer.draw(state, *picture, {Point{-anchor().x * shown.width, -anchor().y * shown.height}, shown}, options);
}

}  // namespace engine
