// The daily medal tasks: what each one counts, and the medal points that it pays.
#pragma once

#include <array>
#include <cstdint>

#include "model/common/RewardStatus.h"

// What the game reports. The value is 1 unless said otherwise; some kinds are reported but have no task.
enum class MedalKind : uint8_t {
    FishWorth = 1,      // The worth of a caught fish.
    CatchCoins = 2,     // The coins of one catch, which complete every task up to that amount.
    Pay = 3,            // The price paid.
    BuySkillPacks = 4,  // The price paid.
    UseSkill = 5,       // 0 for skill 3, 1 for skill 1, 2 for skill 4.
    TimeBag = 7,
    LotteryDraw = 8,
    SignIn = 9,
    Share = 10,
    LightningFish = 11,
    SetOfThree = 12,
    SetOfFour = 13,
    SameKindBomb = 14,
    ScreenBomb = 15,
    Purchase = 16,
    SignInStreak = 17,
    SignInTotal = 18,
    Relief = 19,
    MorrowPurse = 20,
    AutoFire = 21,
    Unlisted = 22,
    SpecialFish = 23,
    MatchPlace = 24,  // 10 for each room after the first, plus the place.
    LevelTask = 25,   // The group of five levels, from 0.
    RScoreFish = 26,  // The fish's grade as 1, 2, 5, 10, 50 or 100.
    Torpedo = 30,     // The grade.
    Drill = 31,       // The grade.
    Submarine = 32,   // The grade.
    ChangeCannon = 33,
};

struct MedalInfo {
    int32_t iTarget = 0;
    RewardStatus cbStatus = RewardStatus::Open;
    MedalKind cbKind = MedalKind::FishWorth;
    int32_t iReward = 0;
};

inline constexpr int kMedalTaskCount = 95;

// Every task, open. The order is that of the save file.
std::array<MedalInfo, kMedalTaskCount> openMedalTasks();
