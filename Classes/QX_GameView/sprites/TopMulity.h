// A label that shows a fish's multiplier: a number, with a looping animation to its left, on a background.
#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class DigitLabel;
}

class TopMulity : public engine::Sprite {
public:
    static TopMulity* create() { return engine::make<TopMulity>(); }

    void setBg(std::string_view picture);
    void setAnimation(std::string_view name);
    void setText(int multiplier);
    float getTextWidth() const;
    float getAnimationWidth() const;

private:
    void arrange();

    engine::Sprite* m_animation = nullptr;
    engine::DigitLabel* m_number = nullptr;
};
