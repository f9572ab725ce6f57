// The game's road to the lobby service: queues requests on the TCP client and hands every lobby reply
// to every receiver. A request that cannot be sent is simply never answered.
#pragma once

#include <vector>

#include "foundation/net/TcpCallback.h"

class CTcpClient_QX_Thread;

class LobbySocket_QX_Sink : public TcpCallback {
public:
    static LobbySocket_QX_Sink* share();

    // The TCP client; its thread starts on first use.
    static CTcpClient_QX_Thread* shareTcpClientThread();

    // Registers the receiver and queues a lobby request (protocol::kSubServerTime, ...). Always true.
    bool SendMobileData(TcpCallback* receiver, uint16_t subId, const void* body = nullptr, size_t length = 0);

    void addRcvLayer(TcpCallback* receiver);
    void removeRcvLayer(TcpCallback* receiver);
    void closeSocket();

    bool OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) override;

private:
    std::vector<TcpCallback*> m_receivers;
};
