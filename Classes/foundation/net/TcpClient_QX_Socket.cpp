/*
 * Opens a connection by trying the addresses of a host in turn, then sorts what arrives into the
 * link's own traffic and messages for the caller. ConnectServer has to succeed before RecvPack can
 * return anything. Both work on m_socket, which holds the connection together with its codec.
 */
#include "foundation/net/TcpClient_QX_Socket.h"

#include <netdb.h>
#include <sys/socket.h>

#include <memory>

#include "protocol/LobbyCommands.h"

using namespace protocol;

namespace {

constexpr timeval kConnectPatience{.tv_sec = 10};
// Lingering for zero seconds makes closing drop unsent data and reset the connection at once.
constexpr linger kResetOnClose{.l_onoff = 1, .l_linger = 0};

Descriptor connectTo(const std::string& host, uint16_t port) {
    const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return Descriptor();
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);

    for (const addrinfo* address = found; address; address = address->ai_next) {
        Descriptor link(socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // On Linux the send timeout also bounds connect, so a silent address costs about 10
        // seconds before the next one is tried.
        setsockopt(link.get(), SOL_SOCKET, SO_SNDTIMEO, &kConnectPatience, sizeof(kConnectPatience));
        setsockopt(link.get(), SOL_SOCKET, SO_LINGER, &kResetOnClose, sizeof(kResetOnClose));
        if (connect(link.get(), address->ai_addr, address->ai_addrlen) == 0) return link;
    }
    return Descriptor();
}

}  // namespace

bool TcpClient_QX_Socket::ConnectServer(const std::string& host, uint16_t port, const CipherSettings& cipher) {
    CloseSocket();
    Descriptor link = connectTo(host, port);
    // Without a link m_socket stays empty, because the old connection was closed first, and the
    // result is false.
    if (link) m_socket.emplace(std::move(link), PacketCodec::forClient(cipher, static_cast<uint16_t>(m_random())));
    return IsConnect();
}

std::vector<Packet> TcpClient_QX_Socket::RecvPack() {
    std::vector<Packet> messages;
    if (!m_socket) return messages;

    for (Packet& packet : m_socket->receive()) {
        if (packet.mainId != kMainLink) {
            messages.push_back(std::move(packet));
        } else if (packet.subId == kSubHeartbeat) {
            // A heartbeat goes back unchanged; other packets of the main link command are dropped
            // here.
            m_socket->send(packet);
        }
    }
    return messages;
}
