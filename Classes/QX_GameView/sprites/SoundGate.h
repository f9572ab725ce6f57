// Lets a layer play one sound and then none for a tenth of a second, however fast the cannon fires.
#pragma once

#include "engine/scene/Node.h"

class SoundGate {
public:
    // Whether a sound may play now. The gate is a member of `owner`.
    bool pass(engine::Node* owner) {
        if (!m_open) return false;
        m_open = false;
        owner->after(0.1f, [this] { m_open = true; });
        return true;
    }

private:
    bool m_open = true;
};
