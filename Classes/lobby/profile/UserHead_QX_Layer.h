// The choice among the five avatars of the player's sex; the last two need a VIP level. It closes after one tap.
#pragma once

#include <string>

#include "foundation/dialog/DialogBase.h"

class UserHead_QX_Layer : public DialogBase {
public:
    static std::string ownSexPicture(int head);

    void onEnter() override;

private:
    void choose(int head);
};
