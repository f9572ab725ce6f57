/*
 * Flies one coin in two stages: a flourish at the catch, then a straight move to the counter,
 * ending in the landing function. load() must come before each flight, since launch() reads the
 * counter and the function it stored.
 */
#include "QX_GameView/coins/GoldIcon_QX_Sprite.h"

#include "QX_GameView/coins/CoinFlight.h"
#include "model/common/Draw.h"

using namespace engine;

namespace {

constexpr int kSpinAction = 0;
constexpr float kSpinFrameSeconds = 0.05f;

}  // namespace

void GoldIcon_QX_Sprite::load(Point counter, int score, std::function<void()> onLanding) {
    m_counter = counter;
    m_score = score;
    m_onLanding = std::move(onLanding);
    setPicture("GoldIcon1.png");
    // The hops fade the coin in from here. The burst has no fade and sets full opacity itself.
    setOpacity(0);
    spin(kSpinFrameSeconds);
}

void GoldIcon_QX_Sprite::spin(float secondsPerFrame) {
    stopAction(kSpinAction);
    if (const Animation* turn = Pictures::animation("AniGoldIcon")) {
        runAction(act::forever(act::animate(turn, turn->delay / secondsPerFrame)), kSpinAction);
    }
}

void GoldIcon_QX_Sprite::fly(Point from, Point restingPlace) {
    setOpacity(255);
    launch(from, act::sequence({act::moveTo(0.7f, restingPlace, ease::expOut), act::delay(1)}));
    // Each coin of a burst turns at its own pace, between 0.03 and 0.07 seconds a frame.
    spin(kSpinFrameSeconds + static_cast<float>(2 * drawFraction() - 1) * 0.02f);
}

void GoldIcon_QX_Sprite::fly(Point from, int order) {
    // The coin at place 3 starts 0.126 seconds after the first.
    launch(from, act::sequence({act::delay(static_cast<float>(order) * 0.042f), CoinFlight::hop({0, 112}, {0, -92}),
                                act::jumpBy(0.492f, {}, 37, 1), act::jumpBy(0.283f, {0, 22}, 22, 1)}));
}

void GoldIcon_QX_Sprite::simplefly(Point from) {
    launch(from, CoinFlight::hop({10, 110}, {10, -90}));
}

void GoldIcon_QX_Sprite::launch(Point from, Action* flourish) {
    setPosition(from);
    // The time is measured from the catch, not from where the flourish ends: 300 to the counter
    // takes 0.5 seconds.
    runAction(act::sequence({flourish, CoinFlight::toCounter(from, m_counter), act::call(m_onLanding)}));
}
