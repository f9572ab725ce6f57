// The tags by which the battle interface dispatches its buttons. Tidelorn_UIGameLayer.json gives the same numbers.
#pragma once

namespace HudTag {

// A row of buttons that differ by one number.
struct Row {
    int first;
    int count;

    constexpr bool contains(int tag) const { return tag >= first && tag < first + count; }
    constexpr int indexOf(int tag) const { return tag - first; }
};

// The own cannon.
inline constexpr int kStepUp = 0;
inline constexpr int kStepDown = 1;
inline constexpr int kPowerToggle = 26;
inline constexpr Row kPowers{27, 5};
inline constexpr int kSkins = 72;
inline constexpr int kBag = 73;
inline constexpr int kAutoFire = 74;
inline constexpr int kStopFire = 75;
inline constexpr int kHighestMultiple = 77;
inline constexpr int kLowestMultiple = 78;
inline constexpr int kUnlock = 79;
inline constexpr int kUnlockOffer = 316;
inline constexpr int kUnlockList = 472;

// The side menus.
inline constexpr int kSpeedToggle = 20;
inline constexpr Row kSpeeds{21, 5};
inline constexpr int kWelfareToggle = 141;
inline constexpr Row kTorpedoes{502, 4};
inline constexpr Row kSubmarines{506, 3};
inline constexpr int kHideLeft = 519;
inline constexpr int kShowLeft = 520;
inline constexpr int kSubmarineToggle = 521;
inline constexpr int kTorpedoToggle = 522;
inline constexpr int kHideRight = 524;
inline constexpr int kShowRight = 525;

// Tasks and rewards.
inline constexpr int kTakePurse = 13;
inline constexpr int kPurse = 66;
inline constexpr int kTimeBag = 69;
inline constexpr int kLevelTask = 319;
inline constexpr int kDailyTasks = 400;
inline constexpr int kTakeRelief = 486;

// Dialogs and screens.
inline constexpr int kLottery = 17;
inline constexpr int kGiftBags = 45;
inline constexpr int kFirstPay = 46;
inline constexpr int kOptions = 49;
inline constexpr Row kSeatMedals{50, 4};
inline constexpr int kSecondStoreTab = 62;
inline constexpr int kExchange = 63;
inline constexpr int kNextRoom = 67;
inline constexpr int kFreeCoins = 70;
inline constexpr int kLeave = 80;
inline constexpr int kMedals = 149;
inline constexpr int kActivities = 150;
inline constexpr int kNewPlayerActivity = 199;
inline constexpr int kSettings = 301;
inline constexpr int kHelp = 302;

// These act on children that whoever derives from the interface may add to it.
inline constexpr int kDropDownMenu = 48;
inline constexpr int kTestMessage = 475;
inline constexpr int kSidePanel = 476;
inline constexpr int kSidePanelToggle = 477;
inline constexpr int kPoster = 495;
inline constexpr int kClosePoster = 496;
inline constexpr int kPowerCompanion = 513;

// A seat's cannon platform carries this plus the seat.
inline constexpr int kFirstFace = 2;

// The activity hub, on the scene.
inline constexpr int kActivityHub = 499;

}  // namespace HudTag
