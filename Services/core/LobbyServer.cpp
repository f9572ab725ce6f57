#include "Services/core/LobbyServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include "Services/core/Listener.h"
#include "Services/core/Routes.h"
#include "protocol/LobbyCommands.h"

using std::chrono::steady_clock;

namespace services {
namespace {
constexpr int kMostMissedHeartbeats = 3;
}

LobbyServer::LobbyServer(Routes& routes, const protocol::CipherSettings& cipher,
                         std::chrono::milliseconds heartbeatInterval)
    : m_routes(routes), m_cipher(cipher), m_heartbeatInterval(heartbeatInterval) {}

LobbyServer::~LobbyServer() {
    m_stopping = true;
    m_wake.raise();
    if (m_thread.joinable()) m_thread.join();
}

bool LobbyServer::start(const std::string& address, uint16_t port) {
    m_listener = listenOn(address, port);
    if (!m_listener) return false;
    m_port = port;
    m_thread = std::thread([this] { run(); });
    return true;
}

void LobbyServer::run() {
    auto nextHeartbeat = steady_clock::now() + m_heartbeatInterval;
    while (!m_stopping) {
        waitForActivity(nextHeartbeat);
        acceptClients();
        for (Client& client : m_clients) serve(client);
        if (steady_clock::now() >= nextHeartbeat) {
            sendHeartbeats();
            nextHeartbeat = steady_clock::now() + m_heartbeatInterval;
        }
        std::erase_if(m_clients, [](const Client& client) { return !client.socket.isOpen(); });
    }
}

void LobbyServer::waitForActivity(steady_clock::time_point until) {
    std::vector<pollfd> watched{{m_wake.descriptor(), POLLIN, 0}, {m_listener.get(), POLLIN, 0}};
    for (const Client& client : m_clients) watched.push_back({client.socket.descriptor(), POLLIN, 0});
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - steady_clock::now());
    poll(watched.data(), watched.size(), std::max<int>(0, wait.count()));
}

void LobbyServer::acceptClients() {
    while (protocol::Descriptor socket{accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC)}) {
        m_clients.push_back({{std::move(socket), protocol::PacketCodec::forService(m_cipher)}});
    }
}

void LobbyServer::serve(Client& client) {
    for (const protocol::Packet& request : client.socket.receive()) {
        client.missedHeartbeats = 0;
        if (const auto reply = m_routes.answer(request)) client.socket.send(*reply);
    }
}

void LobbyServer::sendHeartbeats() {
    protocol::Packet heartbeat{protocol::kMainLink, protocol::kSubHeartbeat};
    protocol::appendValue(heartbeat.body, ++m_heartbeatCount);
    for (Client& client : m_clients) {
        if (++client.missedHeartbeats > kMostMissedHeartbeats) {
            client.socket.close();
        } else {
            client.socket.send(heartbeat);
        }
    }
}

}  // namespace services
