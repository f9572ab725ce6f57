// The ids of the server's two channels. A table talks on the game channel; every screen, dialog and model may talk on
// the lobby channel. The comment beside an id names its record (GameRecords.h, LobbyRecords.h); none means no record.
#pragma once

#include <cstdint>

#include "foundation/state/Seat.h"

enum class GameRequest : uint16_t {
    CollectPurse = 34,
    Fire = 101,    // CMD_C_ShotReq
    Impact = 102,  // CMD_C_Impact
    GetScene = 103,
    ChangeCannon = 104,  // CMD_C_ChangeCannon
    StartDoubleTimer = 107,
    UnlockCannon = 108,  // CMD_C_UnlockCannon
    UseSkill = 110,      // CMD_C_Skill
    LockScene = 111,     // CMD_C_LockScene; the server ignores it
    PaySuccess = 115,    // PaySuccessRecord
    Share = 116,         // CMD_C_Share
    ReceiveLand = 119,   // the server ignores it
    ClearFish = 120,
    FreeUnlockCannon = 121,  // CMD_C_FreeUnlockCannon
    SeatLeaves = 124,        // CMD_C_SeatLeaves
    SkillImpact = 128,       // CMD_C_SkillImpact
    NewSkill = 129,          // CMD_C_NewSkill
    SubmarineImpact = 135,   // CMD_C_SubmarineImpact
};

enum class GameReply : uint16_t {
    Catch = 100,           // CMD_S_CatchFish
    StageState = 101,      // CMD_S_StageState
    Shot = 102,            // CMD_S_Shot
    CannonChanged = 103,   // CMD_S_ChangeCannon
    TaskFishGone = 109,    // CMD_S_TaskAppear; the server never sends it
    TaskFish = 110,        // CMD_S_TaskAppear
    TaskNotice = 111,      // CMD_S_TaskNotice
    SeatInfo = 112,        // CMD_S_UserInfo
    CannonUnlocked = 113,  // CMD_C_UnlockCannon
    FreezeOver = 116,
    SkillState = 117,       // CMD_S_Skill
    SkillOver = 118,        // CMD_S_SkillOver
    StageBackground = 123,  // CMD_S_StageBackground
    SignatureError = 126,
    CannonUnlockedFree = 132,  // CMD_C_FreeUnlockCannon
    TooFewCoins = 133,
    CoinCeiling = 134,
    NewSkillHint = 141,
    NewSkill = 142,    // CMD_C_NewSkill
    BombAttack = 145,  // BombAttackRecord
};

enum class LobbyRequest : uint16_t {
    LevelTasks = 3,
    StartTimedTask = 4,
    DailyTaskBox = 5,  // opens the box of the level's day task, once its three parts are finished
    Grant = 10,        // GrantRecord
    Credit = 12,       // CreditRecord
    LotteryDraw = 18,  // LotteryDrawRequest
    VipReward = 19,    // IndexRecord: the VIP level
    Relief = 20,       // ReliefRequest
    AdvertReward = 23,
    TimeBag = 32,        // TimeBagRequest
    MedalDayPrize = 35,  // MedalDayPrizeRequest
    MedalWeekPrize = 36,
    RankPrize = 71,       // RankPrizeRequest
    UseProp = 82,         // IndexRecord: the prop type
    NewPlayerPrize = 84,  // NewPlayerPrizeRequest
    ActivityPrize = 85,   // ActivityPrizeRecord
    Wheel = 86,
    LineCard = 87,   // LineCardRequest
    LinePrize = 88,  // LinePrizeRequest
    RedBag = 89,
    GoldFinger = 90,
    WishPrize = 91,     // PrizeRecord
    Welfare = 92,       // IndexRecord: the level
    FishSign = 93,      // IndexRecord: the step
    StarExchange = 94,  // IndexRecord: 0 the small exchange, 1 the large one
    CrazyWheel = 95,
    MatchStart = 100,  // MatchStartRequest
    MatchEnd = 101,
    NewMatchStart = 102,  // MatchStartRequest
    NewMatchEnd = 103,
    PaySuccess = 115,     // PaySuccessRecord
    SignIn = 119,         // SignInRequest
    HolidayFish = 125,    // IndexRecord: the box, 0 to 4 or 9
    ExpendBack = 126,     // IndexRecord: the tier
    ExchangeCoins = 127,  // AmountRecord
    BlessBag = 130,
    FestivalFreeScore = 131,
    FestivalExchange = 132,  // IndexRecord: the prize row
    NewSkillHint = 133,
    BombAttack = 136,  // BombAttackRecord
    DrillStart = 200,  // IndexRecord: the drill type
    DrillSettle = 201,
    TreePrize = 301,        // PrizeRecord
    MatchTaskPrize = 303,   // PrizeRecord
    SeaLottery = 304,       // IndexRecord: the grade + 10
    HallOfFamePrize = 305,  // IndexRecord: the board
};

enum class LobbyReply : uint16_t {
    LevelTask = 3,          // LevelTaskNotice
    LevelTaskDone = 4,      // AmountRecord: the task's reward
    DailyTask = 5,          // DailyTaskNotice
    DailyTaskPartDone = 6,  // DailyTaskPartNotice
    TaskFishCaught = 13,    // TaskFishCaughtNotice
    Grant = 14,             // GrantRecord
    Credit = 16,            // CreditRecord
    LotteryDraw = 24,       // LotteryDrawReply
    VipReward = 25,         // AmountRecord
    Relief = 26,            // ReliefReply
    GoldFingerReady = 27,
    ScratchReady = 28,    // AmountRecord: the prize
    TimeBag = 43,         // AmountRecord
    AdvertReward = 44,    // AmountRecord
    TimedTask = 50,       // OneTaskInfo
    TimedTaskDone = 51,   // OneTaskInfo
    FreeCoins = 53,       // AmountRecord; the server never sends it
    Purse = 54,           // PurseReply
    MedalDayPrize = 55,   // MedalDayPrizeReply
    RoomNotice = 61,      // the server never sends it
    RankPrize = 71,       // RankPrizeReply
    UseProp = 82,         // UsePropReply
    NewPlayerPrize = 84,  // NewPlayerPrizeReply
    ActivityPrize = 85,   // ActivityPrizeRecord
    Wheel = 86,           // WheelReply
    LineCard = 87,        // IndexRecord: the symbol, 1 to 9
    LinePrize = 88,       // LinePrizeReply
    RedBag = 89,          // RedBagReply
    GoldFinger = 90,      // GoldFingerReply
    WishPrize = 91,       // PrizeRecord, all zero
    Welfare = 92,         // IndexRecord
    FishSign = 93,        // IndexRecord
    StarExchange = 94,    // IndexRecord
    CrazyWheel = 95,      // WheelReply
    SignIn = 131,         // SignInReply
    MakeUpSignIn = 135,   // SignInReply
    HolidayFish = 136,    // IndexedPrizeReply
    ExpendBack = 137,     // IndexedPrizeReply
    // IndexedPrizeReply: the board, and the prize's PropType and count
    HallOfFamePrize = 305,
    ExchangeCoins = 138,  // AmountRecord
    BlessBag = 140,       // PrizeRecord
    FestivalFreeScore = 143,
    FestivalExchange = 144,  // FestivalExchangeReply
    DrillStart = 200,        // DrillStartReply
    SeaLottery = 304,        // IndexRecord: the result, 0 to 5
};
