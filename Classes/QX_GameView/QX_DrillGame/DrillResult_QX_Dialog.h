// Shows what a dig has found and claims it; afterwards the board starts over.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class DrillResult_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;

private:
    void showReward();
    void claim();
    void QX_ScoreFlyOver();
};
