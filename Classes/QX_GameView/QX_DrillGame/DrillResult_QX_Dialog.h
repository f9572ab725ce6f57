// Shows what a dig has found, which is booked as soon as it is shown, and flies the coins when the player claims
// them; afterwards the board starts over.
#pragma once

#include <cstdint>

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class DrillResult_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;

private:
    void showReward();
    void claim();
    void QX_ScoreFlyOver();

    // The coins that the booking added, which the labels show only once they are claimed.
    int64_t m_wonCoins = 0;
};
