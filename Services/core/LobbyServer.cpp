#include "Services/core/LobbyServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>

#include "Services/core/Listener.h"
#include "Services/core/RefusalLog.h"
#include "Services/core/Routes.h"
#include "protocol/LobbyCommands.h"

using std::chrono::steady_clock;

namespace services {
namespace {

constexpr int kMostMissedHeartbeats = 3;
constexpr size_t kMostAcceptedAtOnce = 64;

bool shouldTryAgain() {
    return errno == EAGAIN || errno == EINTR;
}

}  // namespace

LobbyServer::LobbyServer(Routes& routes, const protocol::CipherSettings& cipher,
                         std::chrono::milliseconds heartbeatInterval, std::chrono::milliseconds idleTimeout)
    : m_routes(routes), m_cipher(cipher), m_heartbeatInterval(heartbeatInterval), m_idleTimeout(idleTimeout) {}

LobbyServer::~LobbyServer() {
    m_stopping = true;
    m_wake.raise();
    if (m_thread.joinable()) m_thread.join();
}

bool LobbyServer::start(const std::string& address, uint16_t port) {
    protocol::Descriptor listener = listenOn(address, port);
    if (!listener) return false;
    m_acceptor.emplace(std::move(listener));
    m_port = port;
    m_thread = std::thread([this] { run(); });
    return true;
}

void LobbyServer::run() {
    auto nextHeartbeat = steady_clock::now() + m_heartbeatInterval;
    while (!m_stopping) {
        waitForActivity(nextHeartbeat);
        auto polled = m_watched.begin() + 2;
        for (Client& client : m_clients) {
            if (polled->revents & POLLOUT) flush(client);
            if (polled->revents & ~POLLOUT) serve(client);
            ++polled;
        }
        const auto now = steady_clock::now();
        if (now >= nextHeartbeat) {
            sendHeartbeats();
            nextHeartbeat = now + m_heartbeatInterval;
        }
        for (Client& client : m_clients) {
            const bool late = !client.unsent.empty() && now >= client.writeDeadline;
            if (late || now - client.lastAsked >= m_idleTimeout) client.socket = protocol::Descriptor();
        }
        std::erase_if(m_clients, [](const Client& client) { return !client.socket; });
        if (m_watched[1].revents != 0) acceptClients();
    }
}

void LobbyServer::waitForActivity(steady_clock::time_point until) {
    const auto now = steady_clock::now();
    const bool listening = !m_acceptor->resting(now);
    if (!listening) until = std::min(until, m_acceptor->restUntil());
    m_watched.assign({{m_wake.descriptor(), POLLIN, 0}, {listening ? m_acceptor->descriptor() : -1, POLLIN, 0}});
    for (const Client& client : m_clients) {
        const bool writing = !client.unsent.empty();
        m_watched.push_back({client.socket.get(), static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0});
        until = std::min(until, client.lastAsked + m_idleTimeout);
        if (writing) until = std::min(until, client.writeDeadline);
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    poll(m_watched.data(), m_watched.size(), std::max<int>(0, wait.count()));
}

void LobbyServer::acceptClients() {
    // A few at a time, so that those accepted are heard before a flood of newer ones could push them out.
    for (size_t accepted = 0; accepted < kMostAcceptedAtOnce; ++accepted) {
        protocol::Descriptor socket = m_acceptor->accept([this] { return makeRoom(); });
        if (!socket) return;
        if (m_clients.size() >= m_mostClients) makeRoom();
        const int on = 1;
        setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        m_clients.push_back({std::move(socket), protocol::PacketCodec::forService(m_cipher), steady_clock::now()});
    }
}

bool LobbyServer::makeRoom() {
    if (m_clients.empty()) return false;
    const auto quietest = std::ranges::min_element(m_clients, {}, &Client::lastAsked);
    RefusalLog::instance().refused("a lobby connection",
                                   "it made room for a new one, having asked nothing for the longest");
    m_clients.erase(quietest);
    return true;
}

void LobbyServer::serve(Client& client) {
    std::array<uint8_t, protocol::PacketCodec::kMaxPacketSize> buffer;
    const ssize_t count = recv(client.socket.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count <= 0) {
        if (count == 0 || !shouldTryAgain()) client.socket = protocol::Descriptor();
        return;
    }
    for (const protocol::Packet& request : client.codec.decode(std::span(buffer).first(count))) {
        client.missedHeartbeats = 0;
        if (request.mainId != protocol::kMainLink) client.lastAsked = steady_clock::now();
        if (const auto reply = m_routes.answer(request)) send(client, *reply);
    }
    if (client.codec.broken()) {
        RefusalLog::instance().refused("a lobby connection", std::string(client.codec.whyBroken()));
        client.socket = protocol::Descriptor();
    }
}

void LobbyServer::send(Client& client, const protocol::Packet& packet) {
    if (!client.socket) return;
    const protocol::Bytes bytes = client.codec.encode(packet);
    if (client.unsent.size() + bytes.size() > kMostUnsent) {
        RefusalLog::instance().refused("a lobby connection", "it reads nothing of its answers");
        client.socket = protocol::Descriptor();
        return;
    }
    if (client.unsent.empty()) client.writeDeadline = steady_clock::now() + kWriteDeadline;
    client.unsent.insert(client.unsent.end(), bytes.begin(), bytes.end());
    flush(client);
}

void LobbyServer::flush(Client& client) {
    if (!client.socket || client.unsent.empty()) return;
    const ssize_t sent =
        ::send(client.socket.get(), client.unsent.data(), client.unsent.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0 && !shouldTryAgain()) {
        client.socket = protocol::Descriptor();
        return;
    }
    if (sent > 0) client.unsent.erase(client.unsent.begin(), client.unsent.begin() + sent);
    if (!client.unsent.empty() && sent > 0) client.writeDeadline = steady_clock::now() + kWriteDeadline;
}

void LobbyServer::sendHeartbeats() {
    protocol::Packet heartbeat{protocol::kMainLink, protocol::kSubHeartbeat};
    protocol::appendValue(heartbeat.body, ++m_heartbeatCount);
    for (Client& client : m_clients) {
        if (++client.missedHeartbeats > kMostMissedHeartbeats) {
            client.socket = protocol::Descriptor();
        } else {
            send(client, heartbeat);
        }
    }
}

}  // namespace services
