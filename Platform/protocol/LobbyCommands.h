// The commands and records of the TCP protocol between the game and the lobby service.
#pragma once

#include <cstddef>
#include <cstdint>

namespace protocol {

inline constexpr uint16_t kDefaultTcpPort = 9101;
inline constexpr uint16_t kDefaultHttpPort = 9102;

inline constexpr uint16_t kMainLink = 0;
inline constexpr uint16_t kSubHeartbeat = 1;  // From the service; the game returns the same body.

inline constexpr uint16_t kMainLobby = 5;
inline constexpr uint16_t kSubServerTime = 2;       // No body; the reply holds 32 bits of seconds since 1970.
inline constexpr uint16_t kSubGiftCardReply = 3;    // A 32-bit count, then that many zero-terminated codes.
inline constexpr uint16_t kSubGiftCardRequest = 4;  // A GiftCardRequest.

inline constexpr size_t kGiftCardCodeSize = 32;
inline constexpr int32_t kMostGiftCardsAtOnce = 100;

#pragma pack(push, 1)
struct GiftCardRequest {
    int64_t coins = 0;
    int64_t gems = 0;
    int32_t count = 0;
};
#pragma pack(pop)
static_assert(sizeof(GiftCardRequest) == 20);

}  // namespace protocol
