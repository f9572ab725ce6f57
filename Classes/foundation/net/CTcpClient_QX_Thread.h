// The TCP client. Its worker opens a new connection for each queued message and keeps receiving on it;
// what happens there reaches the callback on the main thread, in order, one event a frame.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/PendingWork.h"
#include "foundation/net/CThread.h"
#include "foundation/net/TcpCallback.h"
#include "foundation/net/TcpClient_QX_Socket.h"
#include "protocol/WakeSignal.h"

class CTcpClient_QX_Thread : public engine::Object, private CThread {
public:
    CTcpClient_QX_Thread();

    void SetTCPCallback(TcpCallback* callback) { m_callback = callback; }

    // Queues a message for the lobby service of the settings.
    void QX_sendData(protocol::Packet message);
    void CloseSocket();

private:
    struct Request {
        protocol::Packet message;
        std::vector<std::string> hosts;
        uint16_t port = 0;
        protocol::CipherSettings cipher;
        engine::PendingWork pending;
    };

    struct MsgInfo {
        enum Kind { kLinked, kLinkFailed, kMessage, kShut };

        Kind kind;
        protocol::Packet message;
    };

    // The worker's.
    void Run() override;
    std::optional<Request> takeRequest();
    void SendPack(const Request& request);
    void awaitReply();
    bool RecvPack(int waitMs);
    void closeConnection();
    void report(MsgInfo event);

    // The main thread's.
    void update();

    TcpClient_QX_Socket m_socket;
    bool m_linked = false;  // A link was reported, and its end not yet.
    TcpCallback* m_callback = nullptr;
    bool m_justQueued = false;  // No answer comes in the frame of its request, however quick the worker is.

    protocol::WakeSignal m_wake;
    std::mutex m_mutex;  // Guards what follows.
    std::deque<Request> m_requests;
    std::deque<MsgInfo> m_events;
    std::optional<engine::PendingWork> m_closeWanted;
};
