// The bag: every prop with its count, and what the chosen one does and where to get it. "Use" leads to the store.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class UseProp_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    // The PropType that is chosen at first.
    explicit UseProp_QX_Layer(int propType = 0) : m_iPropType(propType) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void QX_UpdateScollView();
    engine::Widget* QX_CreateLockCell(int type);
    void UpdateUseProp_QX_Layer();

    int m_iPropType;
};
