// What the TCP client tells its receivers. All calls come on the main thread.
#pragma once

#include <cstdint>
#include <span>

#include "protocol/LobbyCommands.h"

struct CMD_Command {
    uint16_t wMainCmdID = 0;
    uint16_t wSubCmdID = 0;
};

class TcpCallback {
public:
    // Leaves the receivers of LobbySocket_QX_Sink.
    virtual ~TcpCallback();

    virtual bool OnEventTCPSocketLink(bool /*connected*/) { return true; }
    virtual bool OnEventTCPSocketShut() { return true; }

    // False asks the client to close the connection.
    virtual bool OnEventTCPSocketRead(CMD_Command /*command*/, std::span<const uint8_t> /*body*/) { return true; }
};
