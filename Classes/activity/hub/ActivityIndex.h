// The number of each activity: its key in the calendar file, in the hub's save and on the hub's buttons.
#pragma once

enum ActivityIndex : int {
    kActivityNewPlayer = 0,
    kActivityFestival = 1,
    kActivityEveryDayPay = 2,
    kActivityPayBack = 3,
    kActivityExpendBack = 4,
    kActivityBlessBag = 5,
    kActivityZhuanPan = 6,
    kActivityFishOverlord = 7,
    kActivityTickets = 8,  // Has a red dot, but no model and no page. Number 14 has nothing at all.
    kActivityLine = 9,
    kActivityWelFare = 10,
    kActivityFishSign = 11,
    kActivityStarsTime = 12,
    kActivityCrazyPan = 13,
    kActivityFishpond = 15,
    kActivityLuckyEgg = 16,
    kActivityMatchTasks = 17,  // Counts, but is never open.
    kActivitySeaLottery = 18,  // Always open.
};

constexpr int kActivityCount = 19;

// Stands for "no activity" and for "no button position".
constexpr int kNoActivity = 99;

// The day number of an activity that has not begun, or while the server time is unknown.
constexpr int kNoActivityDay = 0xFFFF;
