// What the card service answers to a redeemed code, read and checked before anything of it is used:
// a gift card's amounts, or a restore card's saved values. A reply that is not of its shape, or that holds a
// negative amount, is refused whole.
#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <optional>

#include "server/protocol/LobbyRecords.h"

namespace CardReply {

// The service's answer to a code it does not know, or that has been used.
enum class Refusal { None, Invalid, Used };
Refusal refusalOf(const Json::Value& reply);

// Missing amounts are 0.
std::optional<GrantRecord> readGrant(const Json::Value& reply);

// The values of a restore card; those it does not hold are empty.
struct Restore {
    std::optional<int64_t> coins;
    std::optional<int32_t> payMoney;
    std::optional<int32_t> medalScore;
    std::optional<int32_t> rScore;
    std::array<std::optional<int32_t>, 4> skills;  // By kRestoredSkills.
    std::array<std::optional<int32_t>, 4> boxBombs;
    std::optional<int32_t> seaLotteryTickets;
    std::array<std::optional<int32_t>, 4> drills;
    std::optional<int32_t> lotteryTickets;
    std::array<std::optional<int32_t>, 3> submarines;
};

// The skills whose counts a restore card sets, by their number.
inline constexpr std::array kRestoredSkills{4, 1, 6, 3};

std::optional<Restore> readRestore(const Json::Value& reply);

}  // namespace CardReply
