// The wobbling number that celebrates a win for a couple of seconds, and then removes itself.
#pragma once

#include "QX_GameView/base/Number_QX_Helper.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/DigitLabel.h"

inline engine::Node* makeWinNumber(int64_t amount, std::string_view strip) {
    namespace act = engine::act;
    engine::Node* number = Number_QX_Helper::createNumberLabel(amount, strip);
    number->setScale(1.5f);
    number->runAction(act::sequence({act::scaleTo(0.35f, 0.6f), act::delay(2), act::fadeOut(0.2f), act::removeSelf()}));
    number->runAction(
        act::forever(act::sequence({act::rotateBy(0.1f, 20), act::rotateBy(0.2f, -40), act::rotateBy(0.1f, 20)})));
    return number;
}
