// A lobby service that does only what the test tells it to, on the test's own thread.
#pragma once

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include "foundation/settings/Settings.h"
#include "protocol/PacketSocket.h"

class ScriptedLobby {
public:
    // Listens on a free port and points the settings at it.
    ScriptedLobby() {
        sockaddr_in endpoint{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof(endpoint);
        bind(m_listener.get(), reinterpret_cast<sockaddr*>(&endpoint), size);
        listen(m_listener.get(), SOMAXCONN);
        getsockname(m_listener.get(), reinterpret_cast<sockaddr*>(&endpoint), &size);
        Settings::get().useServicesAt("127.0.0.1", ntohs(endpoint.sin_port), 0);
    }

    // Takes the next connection and returns its request.
    protocol::Packet accept() {
        protocol::Descriptor socket(isReadable(m_listener.get()) ? ::accept(m_listener.get(), nullptr, nullptr) : -1);
        m_link.emplace(std::move(socket), protocol::PacketCodec::forService(Settings::get().cipher));
        return receive();
    }

    // An empty packet when the connection ends first.
    protocol::Packet receive() {
        while (m_link->isOpen() && isReadable(m_link->descriptor())) {
            if (const auto packets = m_link->receive(); !packets.empty()) return packets.front();
        }
        return {};
    }

    protocol::PacketSocket& link() { return *m_link; }

private:
    static bool isReadable(int descriptor) {
        pollfd watched{descriptor, POLLIN, 0};
        return poll(&watched, 1, 20'000) == 1;
    }

    protocol::Descriptor m_listener{socket(AF_INET, SOCK_STREAM, 0)};
    std::optional<protocol::PacketSocket> m_link;
};
