/*
 * Tests PacketCodec, which turns packets into enciphered bytes and back, with a client end and a
 * service end held in memory. Each end carries state from one packet to the next, so bytes must be
 * decoded in the order they were encoded, and the client's first packet has to reach the service
 * before the service writes. The tests cover the exact bytes, streams that arrive in pieces,
 * damaged packets and random input.
 */
#include <gmock/gmock.h>

#include <random>

#include "protocol/PacketCodec.h"

using namespace protocol;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

Packet packetOfSize(size_t size) {
    Packet packet{5, 2, Bytes(size)};
    // Gives 1, 8, 15 and so on, so neighbouring bytes differ and a lost or swapped one shows up.
    for (size_t i = 0; i < size; ++i) packet.body[i] = static_cast<uint8_t>(i * 7 + 1);
    return packet;
}

// Two ends that have exchanged the word key.
struct Link {
    // The client's first packet carries the word key, so one empty packet is passed over here.
    // Both members are built before this body runs, although they are declared below it.
    Link() { service.decode(client.encode(packetOfSize(0))); }

    PacketCodec client = PacketCodec::forClient({}, 12345);
    PacketCodec service = PacketCodec::forService({});
};

// The expected bytes were worked out apart from the codec; a peer of an earlier build depends on them.
TEST(PacketCodec, WritesTheAgreedBytes) {
    PacketCodec client = PacketCodec::forClient({}, 12345);
    const Packet packet{5, 4, {1, 2, 3, 4, 5}};
    // Bytes 2 and 3 hold the total size, low byte first. Here it is 0x11, or 17: a header of 8,
    // the word key of 4 and a body of 5.
    EXPECT_EQ(client.encode(packet), (Bytes{0x66, 0xE8, 0x11, 0x00, 0x92, 0xC0, 0x3F, 0xFB, 0xA1, 0xB4, 0x37, 0x9E, 0xF7, 0x56, 0x7C, 0xEC, 0xE8}));
    // The same packet no longer carries the key and takes 13 bytes. Its cipher bytes differ as
    // well, because the state has moved on.
    EXPECT_EQ(client.encode(packet), (Bytes{0x66, 0xE8, 0x0D, 0x00, 0x65, 0x1A, 0x15, 0xB4, 0xB5, 0xBC, 0x97, 0x4C, 0x5F}));
}

TEST(PacketCodec, BothEndsStayInStepOverBodiesOfEveryAlignment) {
    Link link;
    // The sizes leave each remainder when divided by 4. 8176 is the largest body accepted; one
    // byte more encodes to nothing.
    for (const size_t size : {1, 0, 2, 3, 4, 5, 21, 8176, 7}) {
        const Packet packet = packetOfSize(size);
        EXPECT_THAT(link.service.decode(link.client.encode(packet)), ElementsAre(packet)) << size;
        EXPECT_THAT(link.client.decode(link.service.encode(packet)), ElementsAre(packet)) << size;
    }
    EXPECT_THAT(link.client.encode(packetOfSize(8177)), IsEmpty());
}

TEST(PacketCodec, APacketComesOutWithItsLastByte) {
    Link link;
    const Bytes bytes = link.service.encode(packetOfSize(9));
    // Feeding single bytes shows that the codec keeps an unfinished packet between calls and hands
    // out nothing early.
    for (const uint8_t& byte : std::span(bytes).first(bytes.size() - 1)) {
        ASSERT_THAT(link.client.decode({&byte, 1}), IsEmpty());
    }
    EXPECT_THAT(link.client.decode({&bytes.back(), 1}), ElementsAre(packetOfSize(9)));
}

TEST(PacketCodec, AMalformedPacketEndsTheStreamButKeepsTheOnesBeforeIt) {
    // Each fault spoils one part of a valid packet of 14 bytes. A size below the 8 of the header,
    // or too large, must be refused before it is used; 8201 is written as 9 and 32, since 32 * 256
    // + 9 = 8201.
    const std::map<std::string, std::function<void(Bytes&)>> faults{
        {"marker", [](Bytes& bytes) { bytes[0] = 0x67; }},
        {"check code", [](Bytes& bytes) { ++bytes[1]; }},
        {"body", [](Bytes& bytes) { bytes.back() ^= 1; }},
        {"size 0", [](Bytes& bytes) { bytes[2] = 0; }},
        {"size 7", [](Bytes& bytes) { bytes[2] = 7; }},
        {"size 8201", [](Bytes& bytes) { bytes[2] = 8201 % 256, bytes[3] = 8201 / 256; }},
    };
    for (const auto& [name, spoil] : faults) {
        Link link;
        Bytes stream = link.service.encode(packetOfSize(3));
        Bytes bad = link.service.encode(packetOfSize(6));
        spoil(bad);
        stream.insert(stream.end(), bad.begin(), bad.end());

        EXPECT_THAT(link.client.decode(stream), ElementsAre(packetOfSize(3))) << name;
        EXPECT_TRUE(link.client.broken()) << name;
        // Once broken, the codec stays so: even a sound packet that follows is not read.
        EXPECT_THAT(link.client.decode(link.service.encode(packetOfSize(1))), IsEmpty()) << name;
    }
}

// Worth most under the sanitizers. The header is made plausible, so that the bytes reach the cipher.
TEST(PacketCodec, RandomBytesAreRefusedOrReadWithinBounds) {
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        Bytes noise(8 + random() % 40);
        for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
        noise[0] = 0x66;
        // The stated size lies between 0 and the length of the noise, so sizes below the header
        // and complete packets both occur.
        noise[2] = static_cast<uint8_t>(random() % (noise.size() + 1));
        noise[3] = 0;

        // Tries a reader that has the word key and one that still expects it. Both are new in each
        // round, as a broken one would refuse the rest unseen.
        for (PacketCodec reader : {Link().client, PacketCodec::forService({})}) {
            for (const Packet& packet : reader.decode(noise)) {
                EXPECT_LE(packet.body.size() + PacketCodec::kHeaderSize, noise.size());
                ++accepted;
            }
        }
    }
    // 10,000 attempts at 1 in 256 make about 39, which leaves room below 100.
    EXPECT_LT(accepted, 100) << "an 8-bit check lets about one in 256 through";
}

}  // namespace
