// Asks before leaving a match. Whoever leaves gets no prize, and no entry fee back.
#pragma once

#include "foundation/dialog/DialogBase.h"

class MatchExit_QX_Dialog : public DialogBase {
public:
    void onEnter() override;
};
