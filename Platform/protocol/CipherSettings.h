// The values of the packet cipher. The game and the lobby service must hold the same ones.
#pragma once

#include <array>
#include <cstdint>

namespace protocol {

struct CipherSettings {
    using Table = std::array<uint8_t, 256>;

    // A permutation of the 256 byte values, the same for the same seed.
    static constexpr Table shuffledTable(uint32_t seed) {
        Table table{};
        for (uint32_t i = 0; i < table.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t other = (seed >> 16) % (i + 1);
            table[i] = table[other];
            table[other] = static_cast<uint8_t>(i);
        }
        return table;
    }

    static constexpr Table inverseOf(const Table& table) {
        Table inverse{};
        for (uint32_t i = 0; i < table.size(); ++i) inverse[table[i]] = static_cast<uint8_t>(i);
        return inverse;
    }

    Table sendTable = shuffledTable(0x71DE104Eu);
    Table receiveTable = inverseOf(sendTable);
    uint32_t stepMultiplier = 0x2C9277B5u;
    uint32_t stepAddend = 0x6A09E667u;
    uint32_t stepMask = 0x5BD1E995u;
    uint32_t keyMask = 0x9E3779B9u;
    uint32_t startKey = 0x3C6EF372u;
};

}  // namespace protocol
