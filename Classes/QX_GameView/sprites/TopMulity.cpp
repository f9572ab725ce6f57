/*
 * Builds the label piece by piece. The animation and the number are children made on first use and
 * kept for later calls, and each setter that changes something ends in arrange, so they may be
 * called in any order.
 */
#include "QX_GameView/sprites/TopMulity.h"

#include "engine/actions/Actions.h"
#include "engine/widgets/DigitLabel.h"

using namespace engine;

namespace {

constexpr float kDigitWidth = 20;
constexpr float kGap = 10;

}  // namespace

void TopMulity::setBg(std::string_view picture) {
    setPicture(picture);
    arrange();
}

void TopMulity::setAnimation(std::string_view name) {
    const Animation* animation = Pictures::animation(name);
    if (!animation || animation->frames.empty()) return;
    if (!m_animation) addChild(m_animation = Sprite::create());
    m_animation->setPicture(animation->frames.front());
    // Without this, a second call would leave the old loop running beside the new one.
    m_animation->stopAllActions();
    m_animation->runAction(act::forever(act::animate(animation)));
    arrange();
}

void TopMulity::setText(int multiplier) {
    if (!m_number) addChild(m_number = DigitLabel::create("", "Fishtop.png", kDigitWidth));
    m_number->setNumber(multiplier);
    arrange();
}

float TopMulity::getTextWidth() const {
    return m_number ? m_number->size().width : -kGap;
}

float TopMulity::getAnimationWidth() const {
    return m_animation ? m_animation->size().width : kGap;
}

void TopMulity::arrange() {
    const Point centre = size().centre();
    if (m_animation) m_animation->setPosition(centre - Point((getTextWidth() + kGap) / 2, 0));
    if (m_number) m_number->setPosition(centre + Point((getAnimationWidth() - kGap) / 2, 0));
}
