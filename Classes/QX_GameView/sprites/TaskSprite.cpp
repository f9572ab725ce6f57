/*
 * Lets a fish go without an animation: a type that names none shows a still picture, while a named
 * one that is missing or empty makes the fish faulty.
 */
#include "QX_GameView/sprites/TaskSprite.h"

using namespace engine;

bool TaskSprite::play(Motion motion) {
    if (typeInfo().animationName.empty()) {
        setPicture(typeInfo().framePrefix + ".png");
    } else if (const Animation* animation = Pictures::animation(typeInfo().animationName);
               !animation || animation->frames.empty()) {
        errorFish();
        return false;
    } else if (motion == Motion::Swim) {
        loopAnimation(animation);
    }
    return true;
}

void TaskSprite::free() {
    Fish_QX_Sprite::free();
    // Dropped last, since the base call still has to take the shadow off the screen.
    setShadow(nullptr);
}

std::optional<float> TaskSprite::fixedHeading() const {
    constexpr float kUpright = 180;
    return typeInfo().frameNumber < 1 ? std::optional(kUpright) : std::nullopt;
}
