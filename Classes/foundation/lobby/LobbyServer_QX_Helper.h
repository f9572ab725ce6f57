// Lets a model push a notice to the lobby sinks without a request. It travels exactly like a reply of the server.
#pragma once

#include "foundation/lobby/LobbyData_QX_Sink.h"

class LobbyServer_QX_Helper {
public:
    static void QX_sendLobbyData(LobbyReply sub, Payload data = {});
};
