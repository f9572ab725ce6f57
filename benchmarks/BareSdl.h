// The yardstick of the sprite benchmark: a background and 300 turned, animated sprites of one sheet, drawn with
// nothing but SDL.
#pragma once

#include <vector>

#include "Timing.h"
#include "engine/render/Pictures.h"

class BareSdl {
public:
    static constexpr int kSprites = 300;
    static constexpr char kBackground[] = "toll_bg_1.png";
    static constexpr float kDegreesPerSecond = 60;

    BareSdl();

    // The swim cycle that every sprite shows, and where each stands.
    const engine::Animation& animation() const { return *m_animation; }
    static engine::Point placeOf(int sprite);

    void drawFrame();

private:
    const engine::Animation* m_animation;
    float m_time = 0;
};
