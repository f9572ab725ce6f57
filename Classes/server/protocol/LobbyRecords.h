// The records of the lobby channel, each shared by its sender and its receiver.
// MessageIds.h says which id carries which; a record that is echoed, or that serves several ids, is a ...Record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "server/protocol/MessageIds.h"

struct IndexRecord {
    int32_t index = 0;
};
static_assert(sizeof(IndexRecord) == 4);

// Coins, unless the id says otherwise.
struct AmountRecord {
    int32_t amount = 0;
};
static_assert(sizeof(AmountRecord) == 4);

struct PrizeRecord {
    int32_t type = 0;
    int32_t count = 0;
};
static_assert(sizeof(PrizeRecord) == 8);

struct IndexedPrizeReply {
    int32_t index = 0;
    int32_t type = 0;
    int32_t count = 0;
};
static_assert(sizeof(IndexedPrizeReply) == 12);

// Purchases and grants

struct PaySuccessRecord {
    std::array<char, 64> order{};  // see RecordText.h
    uint8_t kind = 0;              // the pay point's kind
    int32_t price = 0;             // yuan
    int32_t coins = 0;
    int32_t pearls = 0;
    int32_t payType = 0;
};
static_assert(sizeof(PaySuccessRecord) == 84);

// What a gift card holds.
struct GrantRecord {
    int32_t coins = 0;
    int32_t payMoney = 0;
    int32_t diamonds = 0;
    int32_t medalScore = 0;
    int32_t skillPacks = 0;
    int32_t seaLotteryTickets = 0;
    int32_t lotteryTickets = 0;
    std::array<int32_t, 4> drills{};
    std::array<int32_t, 4> boxBombs{};
    std::array<int32_t, 3> submarines{};
};
static_assert(sizeof(GrantRecord) == 72);

struct CreditRecord {
    int32_t coins = 0;
    int32_t reserved = 0;
};
static_assert(sizeof(CreditRecord) == 8);

// Rewards

struct LotteryDrawRequest {
    int64_t stake = 0;
};
static_assert(sizeof(LotteryDrawRequest) == 8);

struct LotteryDrawReply {
    int32_t sector = 0;  // 0 to 7; each outcome has two sectors, four apart
    int32_t coins = 0;   // negative when the stake is lost
};
static_assert(sizeof(LotteryDrawReply) == 8);

struct ReliefRequest {
    int32_t kind = 0;
    int32_t advertWatched = 0;
};
static_assert(sizeof(ReliefRequest) == 8);

struct ReliefReply {
    int32_t kind = 0;
    int32_t coins = 0;
    // Its own copy: a claim's reply may be delivered a frame or two after the request that made it.
    std::string message;
};

struct TimeBagRequest {
    int32_t advertWatched = 0;
};
static_assert(sizeof(TimeBagRequest) == 4);

struct PurseReply {
    int32_t coins = 0;
    std::array<int32_t, 2> reserved{};
};
static_assert(sizeof(PurseReply) == 12);

struct MedalDayPrizeRequest {
    int32_t index = 0;
    int32_t advertWatched = 0;
};
static_assert(sizeof(MedalDayPrizeRequest) == 8);

struct MedalDayPrizeReply {
    int32_t index = 0;
    int32_t coins = 0;
    int32_t reserved = 0;
};
static_assert(sizeof(MedalDayPrizeReply) == 12);

struct RankPrizeRequest {
    int32_t board = 0;
    int32_t rank = 0;
};
static_assert(sizeof(RankPrizeRequest) == 8);

struct RankPrizeReply {
    int32_t board = 0;
    int32_t goldDrills = 0;
    int32_t silverDrills = 0;
    int32_t coins = 0;
    int32_t phoneCredit = 0;  // ordered through the exchange, not granted by the server
    int32_t skillPacks = 0;
    int32_t freezeCharges = 0;
    int32_t lockCharges = 0;
    int32_t submarines = 0;
};
static_assert(sizeof(RankPrizeReply) == 36);

struct UsePropReply {
    int32_t prop = 0;
    int32_t coins = 0;
    int32_t openedSkillPack = 0;
    std::array<int32_t, 3> reserved{};
};
static_assert(sizeof(UsePropReply) == 24);

struct NewPlayerPrizeRequest {
    int32_t index = 0;
    bool finalPrize = false;
};
static_assert(sizeof(NewPlayerPrizeRequest) == 8);

struct NewPlayerPrizeReply {
    int32_t index = 0;
    int32_t coins = 0;
    int32_t reserved = 0;
    bool finalPrize = false;
};
static_assert(sizeof(NewPlayerPrizeReply) == 16);

enum class SignKind : uint8_t { Today, Streak, Total, TodayWithAdvert };

struct SignInRequest {
    SignKind kind = SignKind::Today;
    uint8_t index = 0;  // of the streak or total prize
};
static_assert(sizeof(SignInRequest) == 2);

struct SignInReply {
    SignKind kind = SignKind::Today;
    int32_t coins = 0;
    int32_t reserved = 0;
    int32_t prizeType = 0;
    int32_t prizeCount = 0;
};
static_assert(sizeof(SignInReply) == 20);

// Activities and small games

struct ActivityPrizeRecord {
    int32_t count = 0;
    int32_t type = 0;
};
static_assert(sizeof(ActivityPrizeRecord) == 8);

enum class WheelState : int32_t { NoSpinsLeft = 1, TooFewCoins, Spun };

struct WheelReply {
    int32_t sector = 0;
    WheelState state = WheelState::NoSpinsLeft;
    int64_t coins = 0;
    int64_t price = 0;
    int32_t spins = 0;  // the prize wheel: spins used; the crazy wheel: spins left
};
static_assert(sizeof(WheelReply) == 32);

struct LineCardRequest {
    int32_t cell = 0;
    int32_t light = 1;
};
static_assert(sizeof(LineCardRequest) == 8);

struct LinePrizeRequest {
    struct Cell {
        int32_t row = 0;
        int32_t column = 0;
    };

    int32_t kind = 0;
    int64_t coins = 0;
    std::array<Cell, 5> cells{};
};
static_assert(sizeof(LinePrizeRequest) == 56);

struct LinePrizeReply {
    int64_t coins = 0;
};
static_assert(sizeof(LinePrizeReply) == 8);

// The coins or the items, granted with the draw.
struct RedBagReply {
    int32_t coins = 0;
    std::array<int32_t, 3> drills{};  // props 8 to 10
    int32_t submarines = 0;           // prop 12
    int32_t boxBombs = 0;             // prop 5
    int32_t skillPacks = 0;
};
static_assert(sizeof(RedBagReply) == 28);

struct GoldFingerReply {
    int32_t sector = 0;
    int64_t coins = 0;  // of the sector that doubles the balance
};
static_assert(sizeof(GoldFingerReply) == 16);

struct FestivalExchangeReply {
    int32_t index = 0;
    std::array<int32_t, 5> reserved{};
};
static_assert(sizeof(FestivalExchangeReply) == 24);

// Game modes

struct MatchStartRequest {
    int32_t room = 0;
    int32_t fee = 0;
};
static_assert(sizeof(MatchStartRequest) == 8);

struct DrillStartReply {
    int32_t type = 0;
    int32_t seconds = 0;
    int32_t coinChange = 0;  // minus the price, or 0 when a drill from the bag was used
    int32_t digs = 0;
    std::array<int32_t, 160> reserved{};
};
static_assert(sizeof(DrillStartReply) == 656);

// Notices that no request asked for

struct TaskFishCaughtNotice {
    int32_t kind = 0;
    int32_t mainId = 0;
    int32_t memberIndex = 0;
};
static_assert(sizeof(TaskFishCaughtNotice) == 12);

struct LevelTaskNotice {
    int32_t level = 0;
    int32_t fishType = 0;
    std::array<char, 32> framePrefix{};  // see RecordText.h
    std::array<char, 32> animationName{};
    int32_t target = 0;
    int32_t caught = 0;
    int32_t reward = 0;
};
static_assert(sizeof(LevelTaskNotice) == 84);

// One part of a daily fish task, or the timed task.
struct OneTaskInfo {
    bool finished = false;
    int32_t fishType = 0;
    int32_t target = 0;
    int32_t reward = 0;
    int32_t pearlReward = 0;
    int32_t count = 0;
    int32_t secondsLeft = 0;  // of the timed task
};
static_assert(sizeof(OneTaskInfo) == 28);

struct DailyTaskNotice {
    bool forThisLevel = false;
    std::array<OneTaskInfo, 3> parts{};
    bool boxReceived = false;
    int32_t boxCoins = 0;
    int32_t boxPearls = 0;
    int32_t level = 0;
};
static_assert(sizeof(DailyTaskNotice) == 104);

struct DailyTaskPartNotice {
    int32_t reserved = 0;
    OneTaskInfo part;
};
static_assert(sizeof(DailyTaskPartNotice) == 32);
