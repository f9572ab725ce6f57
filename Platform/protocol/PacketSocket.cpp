#include "protocol/PacketSocket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace protocol {
namespace {

constexpr int kSendPatienceMs = 5000;

bool shouldTryAgain() {
    return errno == EAGAIN || errno == EINTR;
}

}  // namespace

PacketSocket::PacketSocket(Descriptor socket, PacketCodec codec)
    : m_socket(std::move(socket)), m_codec(std::move(codec)) {
    const int on = 1;
    setsockopt(m_socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

bool PacketSocket::send(const Packet& packet) {
    if (!isOpen()) return false;
    const Bytes bytes = m_codec.encode(packet);
    if (bytes.empty()) return false;
    if (!sendAll(bytes)) close();
    return isOpen();
}

bool PacketSocket::sendAll(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(m_socket.get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            bytes = bytes.subspan(sent);
            continue;
        }
        pollfd writable{m_socket.get(), POLLOUT, 0};
        if (sent == 0 || !shouldTryAgain() || poll(&writable, 1, kSendPatienceMs) == 0) return false;
    }
    return true;
}

std::vector<Packet> PacketSocket::receive() {
    if (!isOpen()) return {};

    std::array<uint8_t, PacketCodec::kMaxPacketSize> buffer;
    const ssize_t count = recv(m_socket.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count <= 0) {
        if (count == 0 || !shouldTryAgain()) close();
        return {};
    }
    auto packets = m_codec.decode(std::span(buffer).first(count));
    if (m_codec.broken()) close();
    return packets;
}

}  // namespace protocol
