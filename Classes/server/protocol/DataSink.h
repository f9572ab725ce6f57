// A screen's end of the game channel. The server answers a request before the send returns,
// and a record is valid only during the call.
#pragma once

#include "foundation/lobby/Payload.h"
#include "server/protocol/GameRecords.h"

class DataSink {
public:
    // Unbinds itself from the server, so that no reply reaches a screen that is gone.
    virtual ~DataSink();

    virtual void QX_onDataEvent(GameReply sub, Payload data) = 0;
    virtual void QX_onScoreEvent(const ChangeScore& score) = 0;

    // Hands a request to the server as it stands; a table overrides it to replace kOwnSeat by its own seat.
    // The result says whether the server accepted the request.
    virtual bool QX_sendData(GameRequest sub, Payload data = {}, uint16_t seat = kOwnSeat);
};
