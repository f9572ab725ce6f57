// The tunable numbers of the game, as Server_QX_Config holds them. A field is named after its key in the file;
// the shipped files in QX_Config say what each one means. Whatever a file leaves out is 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

template <size_t Count>
using IntList = std::array<int32_t, Count>;

struct SkillCfg {
    uint16_t time = 0;  // Seconds.
    uint16_t gem = 0;   // Price in pearls.
};

struct TimeRewardCfg {
    int32_t time = 0;
    int32_t score = 0;
    int32_t gem = 0;
    bool vip = false;
};

// GameConfig.ini, [NEW_CONFIG].
struct ControlRates {
    float sysRate = 0;
    float stopControl = 0;
    float paySysRate = 0;
    float addControlRate = 0;
    float subControlRate = 0;
    float payAddControlRate = 0;
    float paySubControlRate = 0;
};

// GameConfig.ini, [NEW_NOPAY].
struct NoPayControl {
    int32_t openMinGold = 0;
    int32_t openMaxGold = 0;
    int32_t closeMinGold = 0;
    int32_t closeMaxGold = 0;
    int32_t count = 0;
};

// GameConfig.ini, [NEW_PAY].
struct PayControl {
    int32_t payGive = 0;
    int32_t oneGiveRate = 0;
    int32_t openMinRate = 0;
    int32_t openMaxRate = 0;
    int32_t count = 0;
};

// The system block of GameConfig.ini. Fractions are already divided by 100.
struct SysCfg {
    static constexpr size_t kLevels = 30;

    // [CONFIG]
    std::array<float, kLevels> sysFee{};
    float keyFee = 0;
    float payAddLimitRate = 0;
    uint16_t gemRate = 0;
    float randFishDeadRate = 0;
    float bigFee = 0;
    std::array<float, kLevels> androidRate{};  // The catch rates of the simulated seats.
    int32_t sceneTime = 0;
    uint16_t lowSendScore = 0;
    IntList<10> lowReceiveTime{};  // Seconds to wait for each relief grant of a day.
    IntList<7> landedScore{};
    IntList<7> landedGem{};
    int32_t landBoxScore = 0;
    int32_t landBoxGem = 0;
    int32_t initUserScore = 0;
    int32_t initUserGem = 0;
    IntList<50> levelUpGold{};
    IntList<50> levelUpGem{};
    float payReduceRate = 0;
    IntList<8> newRewardTime{};
    IntList<8> newRewardScore{};

    std::array<SkillCfg, 6> skills{};             // [SKILL]; skill 1 comes first.
    std::array<TimeRewardCfg, 11> timeRewards{};  // [0] to [10].
    ControlRates control;
    NoPayControl noPay;
    PayControl pay;
    std::array<IntList<4>, 5> raffle{};  // [RAFFLE]; the bands Score0_1, 1_10, 10_100, 100_1000 and 1000_MAX.

    // [OPEN]
    bool needNet = false;
    bool bRaffle = false;
    bool bRaffle_KeVa = false;
    int32_t panStatistics = 0;
    IntList<10> iPayDoubleMark{};

    // [IP]
    std::string loginIp;
    int32_t loginPort = 0;
    std::string version;
    std::string versionCPS;

    // [RE_JINPAO]
    IntList<3> reRandType{};
    IntList<3> reRandOne{};
    IntList<3> reRandTwo{};
    IntList<3> reRandMove{};
    int32_t reTime = 0;

    int32_t outLawDeadRate = 0;  // [NEWCONFIG]

    // [GAME_HOX]
    int32_t iJoin_MinScore = 0;
    float fHOxGameRate = 0;
    float fHOxGoldRate = 0;
};

// GameConfig.ini, [HOUSE].
struct HouseCfg {
    float manyFishFee = 0;
    float doubleFee = 0;
    float haiXiaoFee = 0;
    float maryFee = 0;
    IntList<4> initHouse{};
};

// GameConfig.ini, [BIGFISH].
struct BigFishCfg {
    IntList<2> initSendScope{};
    float sendOpenRate = 0;
    uint16_t nextScopeRate = 0;
    int32_t initCleanScore = 0;
    uint16_t addRateRate = 0;
    uint16_t addBigFishLife = 0;
    IntList<2> dayLimitScore{};
};

// GameConfig.ini, [TASK].
struct TaskCfg {
    uint16_t noneFrame = 0;
    int32_t thresholdDouble = 0;
};

// GameConfig.ini, [YANG], [DDZ], [BOXBOMB] and [SUBMARINE].
struct EventCfg {
    IntList<7> YangRate{};
    IntList<3> Open_DDZ{};
    IntList<4> BoxBomb_BaseScore{};
    IntList<4> BoxBomb_Score{};
    IntList<4> BoxBomb_Mulity{};
    IntList<3> Submarine_Score{};
    IntList<3> Submarine_Mulity{};
};

// The switches of one distribution channel in ChannelConfig.ini.
struct ChannelCfg {
    int32_t channelid = 0;
    std::string favorabledate;
    std::string describle;
    int32_t bShare = 0;
    int32_t bOffset = 0;
    bool bAutoOffset = false;
    int32_t bExChangeTel_Shu = 0;
    int32_t bWeiXin = 0;
    int32_t bTouchOpen = 0;
    int32_t bAllOpen = 0;
    int32_t IOSReviewTime = 0;
    bool bExChange = false;
    bool bChannelOpen = false;
    bool bHideRank = false;
    int32_t bAdvertising = 0;
    IntList<2> iEveryDayTime{};
    IntList<4> iScratchPrize{};
};

// An offer of QX_GoldStoreScore.ini.
struct ActiveFavorableCfg {
    int32_t money = 0;
    int32_t score = 0;
    int32_t favorablescore = 0;
    int32_t type = 0;
    int32_t backrate = 0;
};

// The prize lists of ScoreConfig.ini.
struct ScoreCfg {
    // [DAILYLAND]: sign-in.
    int32_t iDailyScore = 0;
    IntList<7> iDailyContinueVip{};
    IntList<7> iDailyContinueScore{};
    IntList<7> iDailyContinueSkillBag{};
    IntList<7> iDailyContinueJinPao{};
    IntList<2> iDailyTotalVip{};
    IntList<2> iDailyTotalScore{};
    IntList<2> iDailyTotalSkillBag{};
    IntList<2> iDailyTotalJinPao{};
    IntList<31> iDailyNewSignPrizeType{};
    IntList<31> iDailyNewSignPrizeCount{};
    IntList<2> iDailyTotalType{};
    IntList<2> iDailyTotalCount{};

    // [FRUTION]: medals.
    IntList<6> iTodayFrutionScore{};
    IntList<6> iTodayGetScore{};
    IntList<6> iTodayGetSkillCount{};
    IntList<6> iTodayGetJinPaoCount{};
    IntList<6> iTodayGetSeaLotteryCount{};
    IntList<6> iTodayGetFreshenCardCount{};
    IntList<12> iTodayGetNewProp{};
};

// A question of Question.ini.
struct GameQuestion {
    int32_t id = 0;
    std::string question;
    std::array<std::string, 3> answers;  // A, B and C.
    int32_t answer = 0;                  // The right one, counted from 1.
};
