// Listens for the game's TCP connections and has the routes answer their packets.
// It sends each connection heartbeats, and drops one that has been silent for a few of them.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "protocol/PacketSocket.h"
#include "protocol/WakeSignal.h"

namespace services {

class Routes;

class LobbyServer {
public:
    LobbyServer(Routes& routes, const protocol::CipherSettings& cipher, std::chrono::milliseconds heartbeatInterval);
    ~LobbyServer();

    // Port 0 takes a free one.
    bool start(const std::string& address, uint16_t port);
    uint16_t port() const { return m_port; }

private:
    struct Client {
        protocol::PacketSocket socket;
        int missedHeartbeats = 0;
    };

    void run();
    void waitForActivity(std::chrono::steady_clock::time_point until);
    void acceptClients();
    void serve(Client& client);
    void sendHeartbeats();

    Routes& m_routes;
    const protocol::CipherSettings m_cipher;
    const std::chrono::milliseconds m_heartbeatInterval;
    protocol::Descriptor m_listener;
    uint16_t m_port = 0;
    std::vector<Client> m_clients;
    uint32_t m_heartbeatCount = 0;
    protocol::WakeSignal m_wake;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

}  // namespace services
