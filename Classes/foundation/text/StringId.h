// The numbers of the texts in QX_string.json. A trailing comment lists the arguments of a text's placeholders.
#pragma once

namespace StringId {

// Network.
inline constexpr int kServiceFailed = 88;
inline constexpr int kPleaseWait = 89;
inline constexpr int kNetworkError = 113;  // error code
inline constexpr int kConnectionLost = 127;
inline constexpr int kRankFailed = 128;
inline constexpr int kNoNetwork = 132;
inline constexpr int kConnecting = 138;
inline constexpr int kReconnecting = 139;
inline constexpr int kNewVersion = 204;

// The table.
inline constexpr int kUnlockInOrder = 24;
inline constexpr int kDailyTaskBox = 25;     // coins, pearls
inline constexpr int kDailyTaskTarget = 26;  // fish to catch
inline constexpr int kConfirmChangeRoom = 28;
inline constexpr int kLevelTaskProgress = 30;  // cannon multiple, fish left, prize
inline constexpr int kCannonLocked = 42;       // cannon multiple
inline constexpr int kDataDamaged = 54;
inline constexpr int kUnlockCannonTip = 62;
inline constexpr int kLowerCannonTip = 64;
inline constexpr int kNotEnoughCoins = 69;
inline constexpr int kLevelTooLow = 80;
inline constexpr int kCoinCeiling = 126;  // ceiling
inline constexpr int kTrialCannonOver = 165;
inline constexpr int kCoinCeilingChoice = 206;  // ceiling
inline constexpr int kPurseNeedsVip = 207;

// Rooms, levels and matches.
inline constexpr int kRoomNotOpen = 58;
inline constexpr int kLevelLocked = 68;      // reward, cannon multiple
inline constexpr int kRoomNeedsCoins = 124;  // least coins
inline constexpr int kRoomTooRich = 125;     // most coins
inline constexpr int kNeedsCoins = 137;      // least coins
inline constexpr int kMatchRoomMiddle = 160;
inline constexpr int kMatchRoomHigh = 161;
inline constexpr int kMatchRoomMaster = 162;
inline constexpr int kMatchFeeTooHigh = 163;
inline constexpr int kMatchTooRich = 164;         // the text of kMatchRoomMiddle + wealth level
inline constexpr int kLevelNumber = 312;          // level
inline constexpr int kFameHundredMillions = 318;  // score in hundred millions, a double
inline constexpr int kFameScore = 319;            // score

// The dig: what the bag's slots hold, in the slots' order.
inline constexpr int kDigTipCoins = 258;
inline constexpr int kDigTipTorpedo0 = 259;
inline constexpr int kDigTipTorpedo1 = 260;
inline constexpr int kDigTipTorpedo2 = 261;
inline constexpr int kDigTipTorpedo3 = 262;
inline constexpr int kDigTipLottery = 263;
inline constexpr int kDigTipSkillBag = 264;
inline constexpr int kDigTipDouble = 265;

// The lobby.
inline constexpr int kShareSucceeded = 81;
inline constexpr int kShareFailed = 82;
inline constexpr int kCopied = 87;
inline constexpr int kNotEnoughTickets = 129;
inline constexpr int kReliefUsedUp = 133;
inline constexpr int kReliefNotNeeded = 134;
inline constexpr int kHeadNeedsVip = 143;
inline constexpr int kServicePhone = 154;
inline constexpr int kLogSent = 166;
inline constexpr int kNoLog = 167;
inline constexpr int kTorpedoCoins = 188;  // coins
inline constexpr int kCardRedeemed = 271;

// The exchange.
inline constexpr int kOrderCompleted = 191;
inline constexpr int kPhoneNumberWrong = 192;
inline constexpr int kNotEnoughRScore = 193;
inline constexpr int kOrderAccepted = 196;
inline constexpr int kExchangeFailed = 279;  // error code
inline constexpr int kConfirmDeleteOrder = 280;

// The store.
inline constexpr int kPaySucceeded = 83;
inline constexpr int kOrderReissued = 202;   // coins, skill bags
inline constexpr int kStoreCountdown = 275;  // days, hours, minutes, seconds
inline constexpr int kBagNeedsVip = 303;     // VIP level
inline constexpr int kBagNeedsMedal = 304;   // name of the medal rank
inline constexpr int kPrice = 305;           // price
inline constexpr int kVipPrivileges = 316;   // VIP level
inline constexpr int kPurchaseNotSaved = 320;
inline constexpr int kPurchaseNotRecorded = 321;
inline constexpr int kCannotSave = 322;  // %s: why the saves fail.
inline constexpr int kPurchaseRecordsFull = 323;
inline constexpr int kCannotReadSave = 324;  // %s: the save, %s: why it cannot be read.
inline constexpr int kDigSettled = 325;      // A dig that ended with the game has paid its finds.
inline constexpr int kDigRefunded = 326;     // It ended before it found anything: its price is back.
inline constexpr int kClaimNotSaved = 327;

// Activities.
inline constexpr int kActivityPeriod = 205;  // first month and day, last month and day
inline constexpr int kConfirmNewPlayerPrize = 208;
inline constexpr int kConfirmLinePrize = 216;

// Captions of prizes.
inline constexpr int kPrizeFreeze = 169;      // count
inline constexpr int kPrizeLockOn = 170;      // count
inline constexpr int kPrizeSilence = 171;     // count
inline constexpr int kPrizeCoins = 172;       // count
inline constexpr int kPrizeSkillBag = 173;    // count
inline constexpr int kPrizeTorpedo0 = 177;    // count
inline constexpr int kPrizeTorpedo1 = 178;    // count
inline constexpr int kPrizeTorpedo2 = 179;    // count
inline constexpr int kPrizeTorpedo3 = 180;    // count
inline constexpr int kPrizeSeaLottery = 190;  // count
inline constexpr int kPrizeLottery = 209;     // count
inline constexpr int kPrizeDrill0 = 212;      // count
inline constexpr int kPrizeDrill1 = 213;      // count
inline constexpr int kPrizeDrill2 = 214;      // count
inline constexpr int kPrizeDrill3 = 215;      // count
inline constexpr int kPrizeNewSkill = 217;    // count
inline constexpr int kPrizeGoldFinger = 218;
inline constexpr int kPrizeGoldFingerBonus = 219;
inline constexpr int kPrizePhoneCredit = 220;
inline constexpr int kPrizeSubmarine0 = 309;  // count
inline constexpr int kPrizeSubmarine1 = 310;  // count
inline constexpr int kPrizeSubmarine2 = 311;  // count
inline constexpr int kPrizeRage = 315;        // count
inline constexpr int kPrizeRScore = 317;      // count

}  // namespace StringId
