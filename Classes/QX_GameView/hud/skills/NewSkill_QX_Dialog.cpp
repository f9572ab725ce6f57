/*
 * Plays the pickup as one sequence of 3.5 seconds and ends with the notification and its own
 * removal. The multiple is kept in m_cannon until then.
 */
#include "QX_GameView/hud/skills/NewSkill_QX_Dialog.h"

#include "engine/Engine.h"

using namespace engine;

void NewSkill_QX_Dialog::show(Point cannon) {
    Sprite* pickup = addAt(Sprite::create("NewSkill_0.png"), kScreenCentre + Point{0, 50});
    pickup->setScale(10);
    pickup->setOpacity(0);
    pickup->runAction(act::sequence({act::spawn({act::scaleTo(1, 1, ease::expIn), act::fadeIn(1, ease::expIn)}),
                                     act::delay(2), act::moveTo(0.5f, cannon, ease::expIn),
                                     act::call([this] { QX_flyFinish(); })}));
}

void NewSkill_QX_Dialog::QX_flyFinish() {
    // Posted first, while the dialog and its multiple surely still exist.
    postNotification("readyUseSkill", m_cannon);
    removeFromParent();
}
