// One spinning coin on its way from a catch to a seat's counter.
#pragma once

#include <functional>

#include "engine/scene/Sprite.h"

class GoldIcon_QX_Sprite : public engine::Sprite {
public:
    static GoldIcon_QX_Sprite* create() { return engine::make<GoldIcon_QX_Sprite>(); }

    // Before each flight. Of a burst only one coin carries the score, and the others 0.
    void load(engine::Point counter, int score, std::function<void()> onLanding);
    int QX_getScore() const { return m_score; }

    // Bursts out to a point and rests there first.
    void fly(engine::Point from, engine::Point restingPlace);
    // Hops on the spot first, a little later for each place in the row.
    void fly(engine::Point from, int order);
    void simplefly(engine::Point from);

private:
    void spin(float secondsPerFrame);
    void launch(engine::Point from, engine::Action* flourish);

    engine::Point m_counter;
    int m_score = 0;
    std::function<void()> m_onLanding;
};
