/*
 * Runs the TCP link on a worker thread, which shares the two queues and the close request with the
 * main thread under m_mutex. QX_sendData queues a request and raises m_wake; the worker replaces
 * its connection, sends, and waits a while for the reply before it takes the next request. What
 * happens on the link goes through report into m_events, from which update passes events to the
 * callback. m_socket and m_linked are used by the worker alone, m_callback and m_justQueued by the
 * main thread, so these need no lock.
 */
#include "foundation/net/CTcpClient_QX_Thread.h"

#include <poll.h>

#include "engine/core/Scheduler.h"
#include "foundation/settings/Settings.h"

using namespace std::chrono;

namespace {

constexpr int kWaitForEver = -1;

// The next message takes a new connection, so it waits this long, in real time, for the reply to the last one.
constexpr seconds kReplyPatience{3};

}  // namespace

CTcpClient_QX_Thread::CTcpClient_QX_Thread() {
    engine::Scheduler::instance().schedule(this, &CTcpClient_QX_Thread::update);
    Start();
}

void CTcpClient_QX_Thread::QX_sendData(protocol::Packet message) {
    m_justQueued = true;
    const Settings& settings = Settings::get();
    const std::lock_guard lock(m_mutex);
    // The settings are copied on the caller's thread, so the worker never reads them itself.
    m_requests.push_back({std::move(message), settings.lobbyHosts, settings.lobbyPort, settings.cipher});
    m_wake.raise();
}

void CTcpClient_QX_Thread::CloseSocket() {
    const std::lock_guard lock(m_mutex);
    m_closeWanted.emplace();
    m_wake.raise();
}

void CTcpClient_QX_Thread::update() {
    if (std::exchange(m_justQueued, false)) return;

    std::unique_lock lock(m_mutex);
    // Events stay queued until a callback is set.
    if (!m_callback || m_events.empty()) return;
    const MsgInfo event = std::move(m_events.front());
    m_events.pop_front();
    // The callback may call QX_sendData or CloseSocket, which lock the same non-recursive mutex,
    // as does the CloseSocket below.
    lock.unlock();

    const protocol::Packet& message = event.message;
    switch (event.kind) {
        case MsgInfo::kLinked: m_callback->OnEventTCPSocketLink(true); break;
        case MsgInfo::kLinkFailed: m_callback->OnEventTCPSocketLink(false); break;
        case MsgInfo::kShut: m_callback->OnEventTCPSocketShut(); break;
        case MsgInfo::kMessage:
            if (!m_callback->OnEventTCPSocketRead({message.mainId, message.subId}, message.body)) CloseSocket();
            break;
    }
}

void CTcpClient_QX_Thread::Run() {
    for (;;) {
        if (const auto request = takeRequest()) {
            SendPack(*request);
        } else {
            RecvPack(kWaitForEver);
        }
    }
}

std::optional<CTcpClient_QX_Thread::Request> CTcpClient_QX_Thread::takeRequest() {
    const std::lock_guard lock(m_mutex);
    if (m_requests.empty()) return std::nullopt;
    std::optional request = std::move(m_requests.front());
    m_requests.pop_front();
    return request;
}

void CTcpClient_QX_Thread::SendPack(const Request& request) {
    // Ends the old link first, so its kShut is reported before the outcome of the new one.
    closeConnection();
    // Tries the hosts in order and stops at the first that connects. An empty list counts as a
    // failed link.
    m_linked = std::ranges::any_of(request.hosts, [&](const std::string& host) {
        return m_socket.ConnectServer(host, request.port, request.cipher);
    });
    report({m_linked ? MsgInfo::kLinked : MsgInfo::kLinkFailed});

    if (m_socket.QX_sendData(request.message)) awaitReply();
    if (!m_socket.IsConnect()) closeConnection();
}

void CTcpClient_QX_Thread::awaitReply() {
    const auto deadline = steady_clock::now() + kReplyPatience;
    while (m_socket.IsConnect()) {
        // Rounded up, so 0.4 ms left waits 1 ms instead of ending early. A wake without a message
        // only repeats the loop with the time that remains.
        const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0 || RecvPack(static_cast<int>(left))) return;
    }
}

// Waits for the peer or the main thread; true when a message came.
bool CTcpClient_QX_Thread::RecvPack(int waitMs) {
    std::array<pollfd, 2> watched{{{m_wake.descriptor(), POLLIN, 0}, {m_socket.descriptor(), POLLIN, 0}}};
    poll(watched.data(), watched.size(), waitMs);
    // Cleared before the close request and, back in Run, the request queue are looked at. A signal
    // raised after this ends the next poll; clearing later could swallow one.
    m_wake.clear();

    auto messages = m_socket.RecvPack();
    // Reported before any close below, so the last messages precede kShut. Moving the packets out
    // leaves the vector's size as it was for the return value.
    for (protocol::Packet& message : messages) report({MsgInfo::kMessage, std::move(message)});

    std::unique_lock lock(m_mutex);
    const auto closeWanted = std::exchange(m_closeWanted, std::nullopt);
    lock.unlock();
    if (closeWanted || !m_socket.IsConnect()) closeConnection();
    return !messages.empty();
}

void CTcpClient_QX_Thread::closeConnection() {
    m_socket.CloseSocket();
    // The exchange reports each link's end once, however often this is called.
    if (std::exchange(m_linked, false)) report({MsgInfo::kShut});
}

void CTcpClient_QX_Thread::report(MsgInfo event) {
    const std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
}
