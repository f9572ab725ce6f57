/*
 * Covers the screen with equal cells, each a faint, additively blended sprite that loops the same
 * animation.
 */
#include "QX_GameView/water/Ripple_QX_Layer.h"

#include "engine/Engine.h"

using namespace engine;

namespace {

constexpr Size kCell{567.876f, 312.076f};
constexpr uint8_t kOpacity = 95;

}  // namespace

void Ripple_QX_Layer::onEnter() {
    BaseView_QX_Layer::onEnter();
    // Starts at the left edge and may overhang the right: a width of 1280 takes columns at 0,
    // 567.876 and 1135.752.
    for (float x = 0; x < right(); x += kCell.width) {
        for (float y = 0; y < top(); y += kCell.height) addWaveFrame(Point(x, y) + kCell.centre());
    }
}

void Ripple_QX_Layer::addWaveFrame(Point centre) {
    Sprite* ripple = addAt(Sprite::create("wave_frame_01.png"), centre);
    // Stretches the picture to the cell whatever its own size, so neighbours meet without gaps.
    ripple->setScaleXY(kCell.width / ripple->size().width, kCell.height / ripple->size().height);
    ripple->setOpacity(kOpacity);
    ripple->setAdditive(true);
    ripple->runAction(act::forever(act::animate("WaveAni")));
}
