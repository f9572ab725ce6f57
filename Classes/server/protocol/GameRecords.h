// The records of the game channel, each shared by its sender and its receiver.
// CMD_C_ records travel to the server, CMD_S_ records come back; an echo uses the request's record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "server/protocol/MessageIds.h"

// The highest cannon multiple that can be fired.
inline constexpr uint16_t kMaxCannonMultiple = 10000;

// Names one live fish.
struct FishInfo {
    int32_t mainId = 0;
    int32_t memberIndex = 0;  // 0 for a fish that belongs to no group

    bool operator==(const FishInfo&) const = default;
};
static_assert(sizeof(FishInfo) == 8);

inline constexpr size_t kMaxFishPerRecord = 200;
using FishInfoList = std::array<FishInfo, kMaxFishPerRecord>;

// Adds a fish to an impact or catch record; false when the record is full.
template <class Record>
bool appendFish(Record& record, FishInfo fish) {
    if (record.count >= kMaxFishPerRecord) return false;
    record.fish[record.count++] = fish;
    return true;
}

// The fish that an impact or catch record names.
template <class Record>
std::span<const FishInfo> listedFish(const Record& record) {
    return {record.fish.data(), record.count < kMaxFishPerRecord ? record.count : kMaxFishPerRecord};
}

// One seat's balances after a change.
struct ChangeScore {
    uint16_t seat = 0;
    int64_t coins = 0;
    int64_t pearls = 0;
    int64_t experience = 0;
    int32_t payMoney = 0;
};
static_assert(sizeof(ChangeScore) == 40);

struct CMD_C_ShotReq {
    uint16_t seat = 0;
    uint16_t bulletId = 0;  // chosen by the table, unique among the seat's live bullets
    uint16_t multiple = 0;
    bool doubled = false;
    float angle = 0;
    float x = 0;
    float y = 0;
};
static_assert(sizeof(CMD_C_ShotReq) == 20);
// The accepted shot, with the multiple and the double flag as the server set them.
using CMD_S_Shot = CMD_C_ShotReq;

// Impact kinds 2 to 5 are the box bombs of grades 0 to 3; any other kind is a bullet.
inline constexpr uint8_t kBulletImpact = 0;
inline constexpr uint8_t kFirstBoxBombImpact = 2;
constexpr bool isBoxBombImpact(int kind) {
    return kind >= kFirstBoxBombImpact && kind < kFirstBoxBombImpact + 4;
}

// The three impact records may be sent whole or cut off after their last fish.
struct CMD_C_Impact {
    uint16_t seat = 0;
    uint16_t bulletId = 0;
    uint16_t count = 0;
    uint8_t kind = kBulletImpact;
    FishInfoList fish{};
};
static_assert(offsetof(CMD_C_Impact, fish) == 8);

struct CMD_C_SkillImpact {
    int32_t skill = 0;
    int32_t multiple = 0;
    uint16_t count = 0;
    FishInfoList fish{};
};
static_assert(offsetof(CMD_C_SkillImpact, fish) == 12);

struct CMD_C_SubmarineImpact {
    int32_t level = 0;
    int32_t multiple = 0;
    int32_t limit = 0;  // the most that the whole run may pay
    int32_t paid = 0;   // what the run has paid so far
    uint16_t count = 0;
    FishInfoList fish{};
};
static_assert(offsetof(CMD_C_SubmarineImpact, fish) == 20);

struct CMD_C_ChangeCannon {
    uint16_t seat = 0;
    uint16_t multiple = 0;
    uint16_t reserved = 0;
};
static_assert(sizeof(CMD_C_ChangeCannon) == 6);

struct CMD_C_UnlockCannon {
    uint16_t multiple = 0;
    int32_t pearlPrice = 0;
    int32_t coinPrice = 0;
};
static_assert(sizeof(CMD_C_UnlockCannon) == 12);

struct CMD_C_FreeUnlockCannon {
    uint16_t multiple = 0;
};
static_assert(sizeof(CMD_C_FreeUnlockCannon) == 2);

struct CMD_C_Skill {
    uint16_t seat = 0;
    uint8_t skill = 0;  // 1 to 6
    uint16_t targetSeat = 0;
};
static_assert(sizeof(CMD_C_Skill) == 6);

struct CMD_C_LockScene {
    uint8_t level = 0;
    std::array<uint8_t, 11> reserved{};
};
static_assert(sizeof(CMD_C_LockScene) == 12);

struct CMD_C_Share {
    uint8_t kind = 0;
};
static_assert(sizeof(CMD_C_Share) == 1);

struct CMD_C_SeatLeaves {
    uint16_t seat = 0;
};
static_assert(sizeof(CMD_C_SeatLeaves) == 2);

struct CMD_C_NewSkill {
    int32_t multiple = 0;
    float angle = 0;
    float x = 0;
    float y = 0;
};
static_assert(sizeof(CMD_C_NewSkill) == 16);

// The bullet ids of catches that no bullet made.
inline constexpr int32_t kBoxBombBulletId = -1;
inline constexpr int32_t kSkillBulletId = 0;
inline constexpr int32_t kSubmarineBulletId = 99;

// Always sent whole, since its last flag lies behind the list.
struct CMD_S_CatchFish {
    int32_t wonSeaTicket = 0;
    int32_t bulletId = 0;
    bool doubled = false;
    uint16_t seat = 0;
    int32_t coins = 0;
    uint16_t count = 0;
    uint16_t multiple = 0;
    FishInfoList fish{};
    bool boxBomb = false;
};
static_assert(sizeof(CMD_S_CatchFish) == 1624 && offsetof(CMD_S_CatchFish, boxBomb) == 1620);

struct CMD_S_StageState {
    int32_t stageId = 0;
    int32_t formationId = 0;
    int32_t batchId = 0;
    int32_t elapsedSteps = 0;
    int32_t lastFishId = 0;
};
static_assert(sizeof(CMD_S_StageState) == 20);

struct CMD_S_ChangeCannon {
    uint16_t seat = 0;
    uint16_t multiple = 0;
    uint8_t flag = 0;  // 0 for a plain change
};
static_assert(sizeof(CMD_S_ChangeCannon) == 6);

struct CMD_S_TaskAppear {
    uint8_t kind = 0;
    int32_t first = 0;
    int32_t second = 0;
};
static_assert(sizeof(CMD_S_TaskAppear) == 12);

struct CMD_S_TaskNotice {
    uint8_t kind = 0;
    std::array<char, 32> name{};  // see RecordText.h
    uint8_t noticeKind = 0;
    int32_t worth = 0;
    int32_t missingCount = 0;  // catches that the level's task still needs
};
static_assert(sizeof(CMD_S_TaskNotice) == 44);

struct CMD_S_UserInfo {
    uint16_t seat = 0;
    int64_t coins = 0;
    int64_t experience = 0;
    int64_t pearls = 0;
    uint16_t multiple = 0;
    uint16_t unlockedMultiple = 0;
    int32_t payMoney = 0;
};
static_assert(sizeof(CMD_S_UserInfo) == 40);

struct CMD_S_Skill {
    uint16_t seat = 0;
    uint8_t skill = 0;
    uint16_t targetSeat = 0;
    uint16_t seconds = 0;
    bool started = false;
    int32_t chargesLeft = 0;
};
static_assert(sizeof(CMD_S_Skill) == 16);

struct CMD_S_SkillOver {
    uint8_t skill = 0;
};
static_assert(sizeof(CMD_S_SkillOver) == 1);

struct CMD_S_StageBackground {
    bool flag = false;
    uint8_t background = 0;
};
static_assert(sizeof(CMD_S_StageBackground) == 2);

// A bomb thrown in the second arena mode: asked for on the lobby channel, answered on the game channel.
struct BombAttackRecord {
    uint16_t attacker = 0;
    uint16_t target = 0;
};
static_assert(sizeof(BombAttackRecord) == 4);

// The record behind the "dropprize" notification: a killed fish leaves something behind.
struct DropPrize {
    enum Kind : int32_t { LotteryTicket, SeaLotteryTicket, RScore };

    FishInfo fish;
    Kind kind = LotteryTicket;
};
static_assert(sizeof(DropPrize) == 12);
