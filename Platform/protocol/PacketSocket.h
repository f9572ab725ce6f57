// A connected TCP socket that sends and receives packets. It closes itself when the peer does, when a packet is
// malformed and when one cannot be sent whole.
#pragma once

#include "protocol/Descriptor.h"
#include "protocol/PacketCodec.h"

namespace protocol {

class PacketSocket {
public:
    PacketSocket(Descriptor socket, PacketCodec codec);

    bool isOpen() const { return static_cast<bool>(m_socket); }
    int descriptor() const { return m_socket.get(); }
    void close() { m_socket = Descriptor(); }

    // Sends all of the packet or fails; waits a few seconds at most for a peer that does not read.
    bool send(const Packet& packet);

    // The packets that have arrived whole, also those just before the connection ended. Never waits.
    std::vector<Packet> receive();

private:
    bool sendAll(std::span<const uint8_t> bytes);

    Descriptor m_socket;
    PacketCodec m_codec;
};

}  // namespace protocol
