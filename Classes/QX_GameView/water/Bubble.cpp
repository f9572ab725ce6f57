/*
 * Adds six endless emitters when the layer enters, two of the effects being used twice at
 * different places. The table of positions is fixed at compile time and is walked once per entry.
 */
#include "QX_GameView/water/Bubble.h"

#include "engine/scene/ParticleSystem.h"

void Bubble::onEnter() {
    static constexpr std::pair<const char*, engine::Point> kEmitters[] = {
        {"paopao2.plist", {offLeft(130), offBottom(-20)}},     {"paopao.plist", {offRight(-40), offBottom(-20)}},
        {"paopao2.plist", {offRight(-40), offBottom(-20)}},    {"paopao3.plist", {offCenterX(20), bottom()}},
        {"Bubble_ss.plist", {offRight(-160), offBottom(250)}}, {"Bubble_ss.plist", {offLeft(285), offBottom(235)}},
    };
    SubLayer::onEnter();
    for (const auto& [file, position] : kEmitters) addAt(engine::ParticleSystem::create(file), position);
}
