// Base of every screen, dialog or helper that exchanges lobby messages.
// It is registered with the server for as long as it lives; the newest sink is offered a reply first.
#pragma once

#include "foundation/lobby/LobbyData_QX_Sink.h"

class CLobbyData_QX_Sink : public LobbyData_QX_Sink {
public:
    CLobbyData_QX_Sink();
    CLobbyData_QX_Sink(const CLobbyData_QX_Sink&) = delete;
    CLobbyData_QX_Sink& operator=(const CLobbyData_QX_Sink&) = delete;
    virtual ~CLobbyData_QX_Sink();

    bool QX_onLobbyDataEvent(LobbyReply, Payload) override { return false; }
    bool QX_sendLobbyData(LobbyRequest sub, Payload data = {}, uint16_t seat = kOwnSeat) override;
};
