// One connection to the lobby service at a time. Returns its heartbeats by itself. Belongs to one thread.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "protocol/PacketSocket.h"

class TcpClient_QX_Socket {
public:
    // Replaces the current connection. Blocks until the host has answered or refused.
    bool ConnectServer(const std::string& host, uint16_t port, const protocol::CipherSettings& cipher);
    void CloseSocket() { m_socket.reset(); }
    bool IsConnect() const { return m_socket && m_socket->isOpen(); }

    // For poll(); -1 without a connection.
    int descriptor() const { return m_socket ? m_socket->descriptor() : -1; }

    bool QX_sendData(const protocol::Packet& packet) { return m_socket && m_socket->send(packet); }

    // The messages that have arrived whole. Never waits.
    std::vector<protocol::Packet> RecvPack();

private:
    std::optional<protocol::PacketSocket> m_socket;
    std::minstd_rand m_random{std::random_device()()};  // lrand48 belongs to the main thread.
};
