// The framing and the cipher of one connection. A packet is marker, check code, size, main id, sub id and body;
// all from the ids on is enciphered with keys that run on from packet to packet. The client's first packet
// carries the word key between the ids and the body.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/CipherSettings.h"

namespace protocol {

static_assert(std::endian::native == std::endian::little, "records and words travel as they lie in memory");

using Bytes = std::vector<uint8_t>;

struct Packet {
    uint16_t mainId = 0;
    uint16_t subId = 0;
    Bytes body;

    bool operator==(const Packet&) const = default;
};

template <typename Value>
void appendValue(Bytes& bytes, const Value& value) {
    const size_t offset = bytes.size();
    bytes.resize(offset + sizeof(Value));
    std::memcpy(bytes.data() + offset, &value, sizeof(Value));
}

// Nothing when the bytes end before the value does.
template <typename Value>
std::optional<Value> readValue(std::span<const uint8_t> bytes, size_t offset = 0) {
    if (bytes.size() < offset + sizeof(Value)) return std::nullopt;
    Value value;
    std::memcpy(&value, bytes.data() + offset, sizeof(Value));
    return value;
}

class PacketCodec {
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kMaxPacketSize = 8200;
    static constexpr size_t kMaxSentBodySize = 8176;

    // The client draws the connection's word key from `random`; the service learns it from the first packet.
    static PacketCodec forClient(const CipherSettings& cipher, uint16_t random);
    static PacketCodec forService(const CipherSettings& cipher);

    // The bytes to send; none when the body is too long, or when a service has not heard its client yet.
    Bytes encode(const Packet& packet);

    // Takes bytes as they arrive and returns the packets that they complete.
    std::vector<Packet> decode(std::span<const uint8_t> bytes);

    // True after a malformed packet; nothing that follows it can be read.
    bool broken() const { return m_broken; }
    // Why, once broken.
    std::string_view whyBroken() const { return m_whyBroken; }

private:
    struct Keys {
        uint8_t byte = 0;
        uint32_t word = 0;
    };

    PacketCodec(const CipherSettings& cipher, bool isClient, uint32_t wordKey);

    uint32_t step(uint32_t word) const;
    void EncryptBuffer(Bytes& packet);
    bool CrevasseBuffer(Bytes& packet);
    bool takeWordKey(Bytes& packet);

    CipherSettings m_cipher;
    bool m_isClient;
    bool m_keyShared = false;
    bool m_broken = false;
    std::string_view m_whyBroken;
    Keys m_sendKeys;
    Keys m_receiveKeys;
    Bytes m_received;
};

}  // namespace protocol
