// A party to the lobby channel of the in-process server: it sends requests and is offered the replies.
#pragma once

#include <cstdint>

#include "foundation/lobby/Payload.h"
#include "foundation/state/Seat.h"

enum class LobbyRequest : uint16_t;
enum class LobbyReply : uint16_t;

class LobbyData_QX_Sink {
public:
    // Returns true when the reply was handled, which keeps it from the older sinks.
    virtual bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) = 0;

    // Every reply has been delivered when this returns. The result says whether the server handled the request.
    virtual bool QX_sendLobbyData(LobbyRequest sub, Payload data = {}, uint16_t seat = kOwnSeat) = 0;

protected:
    ~LobbyData_QX_Sink() = default;
};
