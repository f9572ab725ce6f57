// The countdown of a chest event: a chest with minutes and seconds beside it. It removes itself at zero.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class Time_QX_Countdown : public engine::Layer {
public:
    enum Kind { kToCatch = 0, kToVanish = 1 };

    // Any other kind has no picture.
    void createCount(int kind, int seconds, engine::Point point);

private:
    void update(float elapsed);
    void updateText();

    engine::Label* m_text = nullptr;
    int m_seconds = 0;
    float m_gathered = 0;  // Since the last tick.
};
