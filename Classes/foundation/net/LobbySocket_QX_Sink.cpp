/*
 * Requests go out through one shared client, and each send also registers its receiver and names
 * the sink as the client's callback, so that replies come back to OnEventTCPSocketRead. The list
 * behind it holds bare pointers that the sink does not own. A receiver that is destroyed leaves
 * the list through the TcpCallback destructor.
 */
#include "foundation/net/LobbySocket_QX_Sink.h"

#include <algorithm>

#include "foundation/net/CTcpClient_QX_Thread.h"

TcpCallback::~TcpCallback() {
    LobbySocket_QX_Sink::share()->removeRcvLayer(this);
}

LobbySocket_QX_Sink* LobbySocket_QX_Sink::share() {
    static auto* sink = new LobbySocket_QX_Sink;
    return sink;
}

CTcpClient_QX_Thread* LobbySocket_QX_Sink::shareTcpClientThread() {
    static auto* client = new CTcpClient_QX_Thread;
    return client;
}

bool LobbySocket_QX_Sink::SendMobileData(TcpCallback* receiver, uint16_t subId, const void* body, size_t length) {
    addRcvLayer(receiver);
    const auto* bytes = static_cast<const uint8_t*>(body);
    shareTcpClientThread()->SetTCPCallback(this);
    // A null body gives an empty payload, whatever the length says.
    shareTcpClientThread()->QX_sendData({protocol::kMainLobby, subId, {bytes, bytes + (bytes ? length : 0)}});
    return true;
}

void LobbySocket_QX_Sink::addRcvLayer(TcpCallback* receiver) {
    if (receiver && std::ranges::count(m_receivers, receiver) == 0) m_receivers.push_back(receiver);
}

void LobbySocket_QX_Sink::removeRcvLayer(TcpCallback* receiver) {
    std::erase(m_receivers, receiver);
}

void LobbySocket_QX_Sink::closeSocket() {
    shareTcpClientThread()->CloseSocket();
}

bool LobbySocket_QX_Sink::OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) {
    if (command.wMainCmdID != protocol::kMainLobby) return true;

    // A receiver may add or remove receivers.
    for (TcpCallback* receiver : std::vector(m_receivers)) {
        // The loop walks a copy, so the live list is asked again: a receiver that an earlier one
        // removed or destroyed is skipped.
        if (std::ranges::count(m_receivers, receiver) != 0) receiver->OnEventTCPSocketRead(command, body);
    }
    return true;
}
