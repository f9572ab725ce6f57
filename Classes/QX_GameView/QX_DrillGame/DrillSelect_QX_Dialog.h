// Chooses one of the four drills and buys a dig with it, or closes the board that it lies on.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class DrillSelect_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void drawDrillNum();
    void select(int type);
    void showSelection();
    void start();

    int m_type = 0;
};
