// The sea lottery: six grades, each costing treasure tickets and drawing one of six prizes. It keeps no state.
#pragma once

#include <array>

#include "lobby/prize/PrizeType.h"

struct ActivitySeaLotteryInfo {
    std::array<int, 6> type;  // By result.
    std::array<int, 6> count;
    int price;  // In treasure tickets.
};

class Activity_QX_SeaLotteryHelper {
public:
    static constexpr int kGrades = 6;
    // The pick dialog and the server know a grade as the room of this number plus the grade.
    static constexpr int kFirstRoom = 10;

    static Activity_QX_SeaLotteryHelper* share();

    // Grade 0 for one that does not exist.
    ActivitySeaLotteryInfo getActivitySeaLotteryInfo(int grade) const;
    // Draws a result, 0 to 5.
    int getLotteryResult(int grade) const;

    bool canAfford(int grade) const;
    // Takes the grade's tickets, if the player has them. The server calls it with the draw, in the draw's commit.
    bool payForDraw(int grade) const;

    bool QX_IsGetActiveTaskPrize() const;
};
