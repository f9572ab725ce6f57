// Listens for the game's TCP connections and has the routes answer their packets. It sends each connection
// heartbeats, drops one that has been silent for a few of them or has asked nothing for a while, and never waits on
// one that does not read: what cannot be sent at once waits, within a bound and a deadline, for the next round.
#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Services/core/Acceptor.h"
#include "protocol/PacketCodec.h"
#include "protocol/WakeSignal.h"

namespace services {

class Routes;

class LobbyServer {
public:
    // Connections at once, when the file limit allows (Acceptor::connectionsAtOnce); a new one beyond them takes the
    // place of the one that has asked nothing for the longest.
    static constexpr size_t kMostClients = 256;
    // Bytes that may wait to be sent on one connection, and for how long; the connection is closed beyond either.
    static constexpr size_t kMostUnsent = 64 << 10;
    static constexpr std::chrono::milliseconds kWriteDeadline{2000};

    // A connection that has asked nothing (heartbeats aside) for the idle time-out is closed.
    LobbyServer(Routes& routes, const protocol::CipherSettings& cipher, std::chrono::milliseconds heartbeatInterval,
                std::chrono::milliseconds idleTimeout);
    ~LobbyServer();

    // Port 0 takes a free one.
    bool start(const std::string& address, uint16_t port);
    uint16_t port() const { return m_port; }

private:
    struct Client {
        protocol::Descriptor socket;
        protocol::PacketCodec codec;
        std::chrono::steady_clock::time_point lastAsked;
        int missedHeartbeats = 0;
        protocol::Bytes unsent;
        std::chrono::steady_clock::time_point writeDeadline{};
    };

    void run();
    void waitForActivity(std::chrono::steady_clock::time_point until);
    void acceptClients();
    // Closes the connection that has asked nothing for the longest; false when there is none.
    bool makeRoom();
    void serve(Client& client);
    void send(Client& client, const protocol::Packet& packet);
    void flush(Client& client);
    void sendHeartbeats();

    Routes& m_routes;
    const size_t m_mostClients = Acceptor::connectionsAtOnce(kMostClients);
    const protocol::CipherSettings m_cipher;
    const std::chrono::milliseconds m_heartbeatInterval;
    const std::chrono::milliseconds m_idleTimeout;
    std::optional<Acceptor> m_acceptor;
    uint16_t m_port = 0;
    std::vector<Client> m_clients;
    std::vector<pollfd> m_watched;
    uint32_t m_heartbeatCount = 0;
    protocol::WakeSignal m_wake;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

}  // namespace services
