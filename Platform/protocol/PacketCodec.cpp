#include "protocol/PacketCodec.h"

#include <algorithm>

namespace protocol {
namespace {

constexpr uint8_t kMarker = 0x66;
constexpr size_t kCheckOffset = 1;
constexpr size_t kSizeOffset = 2;
constexpr size_t kMainIdOffset = 4;  // The cipher starts here.
constexpr size_t kSubIdOffset = 6;
constexpr size_t kWordSize = sizeof(uint32_t);
constexpr uint8_t kByteKeyStep = 3;

// XORs the word at `offset` with the key and returns the result. A last, partial word is filled with zeros.
uint32_t maskWord(Bytes& packet, size_t offset, uint32_t key) {
    const size_t length = std::min(kWordSize, packet.size() - offset);
    uint32_t word = 0;
    std::memcpy(&word, packet.data() + offset, length);
    word ^= key;
    std::memcpy(packet.data() + offset, &word, length);
    return word;
}

// The bits of the word at `offset` that lie inside the packet.
uint32_t presentBits(const Bytes& packet, size_t offset) {
    const size_t length = packet.size() - offset;
    return length >= kWordSize ? ~0u : (1u << (8 * length)) - 1;
}

}  // namespace

PacketCodec PacketCodec::forClient(const CipherSettings& cipher, uint16_t random) {
    return {cipher, true, cipher.keyMask ^ ((random * cipher.stepMultiplier + cipher.stepAddend) >> 16)};
}

PacketCodec PacketCodec::forService(const CipherSettings& cipher) {
    return {cipher, false, cipher.startKey};
}

PacketCodec::PacketCodec(const CipherSettings& cipher, bool isClient, uint32_t wordKey)
    : m_cipher(cipher), m_isClient(isClient), m_sendKeys{0, wordKey}, m_receiveKeys{0, wordKey} {}

Bytes PacketCodec::encode(const Packet& packet) {
    if (packet.body.size() > kMaxSentBodySize || (!m_isClient && !m_keyShared)) return {};

    Bytes keyField;
    if (!m_keyShared) appendValue(keyField, m_sendKeys.word);
    m_keyShared = true;

    Bytes bytes{kMarker, 0};
    appendValue(bytes, static_cast<uint16_t>(kHeaderSize + keyField.size() + packet.body.size()));
    appendValue(bytes, packet.mainId);
    appendValue(bytes, packet.subId);
    bytes.insert(bytes.end(), packet.body.begin(), packet.body.end());
    EncryptBuffer(bytes);
    bytes.insert(bytes.begin() + kHeaderSize, keyField.begin(), keyField.end());
    return bytes;
}

std::vector<Packet> PacketCodec::decode(std::span<const uint8_t> bytes) {
    std::vector<Packet> packets;
    if (m_broken) return packets;

    m_received.insert(m_received.end(), bytes.begin(), bytes.end());
    while (m_received.size() >= kHeaderSize) {
        const size_t size = *readValue<uint16_t>(m_received, kSizeOffset);
        if (m_received.front() != kMarker) {
            m_whyBroken = "a packet starts with no marker";
        } else if (size < kHeaderSize || size > kMaxPacketSize) {
            m_whyBroken = "a packet's size is not 8 to 8200";
        }
        m_broken = !m_whyBroken.empty();
        if (m_broken || m_received.size() < size) break;

        Bytes packet(m_received.begin(), m_received.begin() + size);
        m_received.erase(m_received.begin(), m_received.begin() + size);
        m_broken = !CrevasseBuffer(packet);
        if (m_broken) {
            m_whyBroken = m_keyShared ? "a packet's check code does not hold" : "the first packet holds no word key";
            break;
        }

        packets.push_back({*readValue<uint16_t>(packet, kMainIdOffset), *readValue<uint16_t>(packet, kSubIdOffset),
                           Bytes(packet.begin() + kHeaderSize, packet.end())});
    }
    return packets;
}

uint32_t PacketCodec::step(uint32_t word) const {
    const uint32_t upper = (word >> 16) * m_cipher.stepMultiplier + m_cipher.stepAddend;
    const uint32_t lower = (word & 0xFFFFu) * m_cipher.stepMultiplier + m_cipher.stepAddend;
    return ((upper & 0xFFFF0000u) | (lower >> 16)) ^ m_cipher.stepMask;
}

void PacketCodec::EncryptBuffer(Bytes& packet) {
    uint8_t sum = 0;
    for (uint8_t& byte : std::span(packet).subspan(kMainIdOffset)) {
        sum += byte;
        byte = m_cipher.sendTable[static_cast<uint8_t>(byte + m_sendKeys.byte)];
        m_sendKeys.byte += kByteKeyStep;
    }
    packet[kCheckOffset] = -sum;

    for (size_t offset = kMainIdOffset; offset < packet.size(); offset += kWordSize) {
        m_sendKeys.word = step(maskWord(packet, offset, m_sendKeys.word));
    }
}

bool PacketCodec::CrevasseBuffer(Bytes& packet) {
    if (!m_keyShared && !takeWordKey(packet)) return false;

    for (size_t offset = kMainIdOffset; offset < packet.size(); offset += kWordSize) {
        // The next key comes from the whole enciphered word, in which the sender's zero fill shows as the key itself.
        const uint32_t plain = maskWord(packet, offset, m_receiveKeys.word) & presentBits(packet, offset);
        m_receiveKeys.word = step(plain ^ m_receiveKeys.word);
    }

    uint8_t sum = packet[kCheckOffset];
    for (uint8_t& byte : std::span(packet).subspan(kMainIdOffset)) {
        byte = m_cipher.receiveTable[byte] - m_receiveKeys.byte;
        m_receiveKeys.byte += kByteKeyStep;
        sum += byte;
    }
    return sum == 0;
}

bool PacketCodec::takeWordKey(Bytes& packet) {
    const auto key = readValue<uint32_t>(packet, kHeaderSize);
    if (m_isClient || !key) return false;

    packet.erase(packet.begin() + kHeaderSize, packet.begin() + kHeaderSize + kWordSize);
    m_sendKeys.word = m_receiveKeys.word = *key;
    m_keyShared = true;
    return true;
}

}  // namespace protocol
