// All the balls of the new player's week, the number that came up on the most days, and the final prize for it.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class NewPlayResult_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void updateNewPlayResult_QX_Layer();
    void showDay(int day, int luckyNumber);
    void QX_DialogConfirm();
};
