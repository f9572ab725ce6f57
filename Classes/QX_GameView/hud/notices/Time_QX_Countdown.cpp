/*
 * Counts whole seconds down from the frame times that update gathers, and rewrites the clock after
 * each one. A count that starts at zero or below removes the layer at once.
 */
#include "QX_GameView/hud/notices/Time_QX_Countdown.h"

#include "QX_GameView/hud/HudRules.h"
#include "engine/Engine.h"

using namespace engine;

void Time_QX_Countdown::createCount(int kind, int seconds, Point point) {
    if (!m_text) {
        m_text = addAt(Label::create("", "red"), point, 1);
        m_text->setAnchor({0, 0.5f});
    }
    if (kind == kToCatch || kind == kToVanish) {
        addAt(Sprite::create(kind == kToCatch ? "catch_chesk_time.png" : "chesk_fadeout_time.png"), point);
        m_text->setPosition(point + Point{kind == kToCatch ? 40 : 22, 0});
    }
    m_seconds = seconds;
    m_gathered = 0;
    schedule(&Time_QX_Countdown::update);
    updateText();
}

void Time_QX_Countdown::update(float elapsed) {
    m_gathered += elapsed;
    if (m_gathered < 1) return;
    // Keeps the remainder, so 1.02 gathered seconds leave 0.02 for the next tick and the clock
    // doesn't fall behind.
    m_gathered -= 1;
    --m_seconds;
    updateText();
}

void Time_QX_Countdown::updateText() {
    if (m_seconds <= 0) return removeFromParent();
    m_text->setText(hud::clockText(m_seconds));
}
