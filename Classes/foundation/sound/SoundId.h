// The numbers of the sounds: effect n is the file "n.ogg", music n the file "n.mp3".
#pragma once

#include <array>

namespace SoundId {

// Music.
inline constexpr int kMusicNextInRotation = 0;  // For changeBackMusic: another of kTableMusic.
inline constexpr int kMusicTable1 = 1000;
inline constexpr int kMusicTable2 = 1001;
inline constexpr int kMusicTable3 = 1002;
inline constexpr std::array kTableMusic{kMusicTable1, kMusicTable2, kMusicTable3};
inline constexpr int kMusicLogin = 1004;
inline constexpr int kMusicLobby = 1006;
inline constexpr int kMusicLottery = 1509;
inline constexpr int kMusicDig = 1524;
inline constexpr int kMusicMatchLobby = 1800;  // Also the result of a match.
inline constexpr int kMusicMatch = 1806;

// Everywhere.
inline constexpr int kClick = 1010;
inline constexpr int kCoins = 1013;
inline constexpr int kCardSlide = 1044;
inline constexpr int kPrize = 1526;

// The table.
inline constexpr int kFishDeathBase = 100;  // Plus the fish type, for the types 15 to 24 except 20.
inline constexpr int kTide = 1011;
inline constexpr int kShot = 1017;
inline constexpr int kOutOfCoins = 1018;
inline constexpr int kChangeCannon = 1019;
inline constexpr int kBigCatch = 1020;
inline constexpr int kFreeze = 1021;  // Also the impact of the freezing bomb.
inline constexpr int kNet = 1028;
inline constexpr int kBossWarning = 1043;
inline constexpr int kCheerGreat = 1056;
inline constexpr int kCheerWonderful = 1057;
inline constexpr int kCheerGood = 1058;
inline constexpr int kCheerAmazing = 1060;
inline constexpr std::array kRandomCheers{kCheerGood, kCheerWonderful, kCheerAmazing};
inline constexpr int kLeaveTable = 1063;
inline constexpr int kLargeWin = 1070;  // About three seconds.
inline constexpr int kSmallWin = 1071;  // About two seconds.
inline constexpr int kNewSkillShot = 1081;
inline constexpr int kEnterTable = 1850;

// The lottery wheel. Each outcome plays its two effects together.
inline constexpr int kLotteryWin = 1501;
inline constexpr int kLotteryWinCheer = 1502;
inline constexpr int kLotteryLose = 1503;
inline constexpr int kLotteryLoseSigh = 1504;
inline constexpr int kLotteryOpen = 1505;
inline constexpr int kLotterySpin = 1507;

// The dig.
inline constexpr int kDig = 1521;
inline constexpr int kDigCoins = 1522;
inline constexpr int kDigReward = 1523;
inline constexpr int kDrillSelect = 1525;

// Matches.
inline constexpr int kCountdownGo = 1801;  // Plus the seconds left, for the three that follow.
inline constexpr int kCountdownOne = 1802;
inline constexpr int kCountdownTwo = 1803;
inline constexpr int kCountdownThree = 1804;
inline constexpr int kMatchResult = 1805;
inline constexpr int kBombThrown = 1810;
inline constexpr int kBombHit = 1811;

}  // namespace SoundId
