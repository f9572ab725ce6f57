// Shows one of the day's six medal prizes, and claims it when its points have been reached.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class FruitionGetPrize_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    explicit FruitionGetPrize_QX_Layer(int index) : m_index(index) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void claim();

    int m_index;
};
