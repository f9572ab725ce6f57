// The gold-finger wheel, which the table offers after enough shots. It spins once: the server draws and pays, and the
// prize pop-up closes it. Closed before the start, it is offered again.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "lobby/prize/PrizeType.h"

class GoldFinger_QX_ZhuanPan : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void ZhuanPanOver(SeaPrizeInfo prize);
};
