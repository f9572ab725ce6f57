// The settings dialog: music and sound effects on and off.
#pragma once

#include "foundation/dialog/DialogBase.h"

class FishSet_QX_Layer : public DialogBase {
public:
    // Where it was opened, which decides the music that starts again.
    enum class SetType { Lobby, Battle };

    explicit FishSet_QX_Layer(SetType type = SetType::Lobby) : m_type(type) {}

    void onEnter() override;

private:
    SetType m_type;
};
