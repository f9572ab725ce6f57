/*
 * Draws the make-up of simulated players from weighted random bands. Coins and paid money depend
 * on the room: one draw picks a band, which then gives a coin spread or a VIP level whose money is
 * looked up. The cannon follows from the coins, so randScore comes before randCannon for a player.
 * Nothing is stored here; the unlock table and the cannon limits are read from shared game state
 * at each call.
 */
#include "QX_GameView/match/model/Player_QX_Helper.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "QX_GameView/base/Game_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/common/Draw.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/protocol/GameRecords.h"
#include "server/sim/RandInt.h"

namespace {

// A player brings the least coins and a random part of one spread; most bring little, one in a hundred a fortune.
struct Purses {
    int least;
    std::array<int, 4> spreads;
};
// Of the draws 0 to 99, those below 50 take the first spread, 50 to 79 the second, 80 to 98 the
// third, and 99 alone the last.
constexpr std::array kSpreadBounds{50, 80, 99};

// Room 1 has four equal spreads, so its band makes no difference. Rooms without a case of their
// own share the default.
constexpr Purses pursesOf(int room) {
    switch (room) {
        case 1: return {0, {5'000, 5'000, 5'000, 5'000}};
        case 2: return {5'000, {5'000, 50'000, 500'000, 5'000'000}};
        case 3: return {200'000, {50'000, 500'000, 5'000'000, 50'000'000}};
        case 6: return {40'000'000, {3'000'000, 5'000'000, 10'000'000, 10'000'000}};
        default: return {2'000'000, {50'000, 500'000, 5'000'000, 50'000'000}};
    }
}

// The draws out of 1000 from which on a player has VIP level 1, 2, ...
constexpr std::array kFirstRoomVipBounds{500, 750, 850, 950};
constexpr std::array kMiddleRoomVipBounds{300, 400, 500, 600, 700, 780, 850, 900, 950};
// The leading 0 is reached by every draw, so nobody here is below level 1. Ten bounds make level
// 10 the highest.
constexpr std::array kHighRoomVipBounds{0, 50, 150, 300, 450, 550, 650, 750, 850, 950};

// How many of the ascending bounds a draw below `range` reaches.
int drawBand(std::span<const int> bounds, int range) {
    // upper_bound counts a bound equal to the draw as reached: with 50, 80 and 99, a draw of 49
    // gives 0 and a draw of 50 gives 1.
    return static_cast<int>(std::ranges::upper_bound(bounds, lrand48() % range) - bounds.begin());
}

int drawPayMoney(std::span<const int> vipBounds) {
    return VipLevel_QX_Helper::share()->getMoneyByLevel(drawBand(vipBounds, 1000));
}

// The row of the unlock table that holds a multiple; the last row for one beyond the table.
int rowOf(int64_t multiple) {
    const auto& rows = g_GlobalUnits.m_unlockCannons;
    const int last = static_cast<int>(rows.size()) - 1;
    if (multiple > kMaxCannonMultiple) return last;
    for (int row = 0; row < last; ++row) {
        if (rows[row].multiple <= multiple && multiple < rows[row + 1].multiple) return row;
    }
    return 0;
}

}  // namespace

Player_QX_Helper* Player_QX_Helper::share() {
    static Player_QX_Helper instance;
    return &instance;
}

int Player_QX_Helper::randScore(int room) const {
    // In room 2 a band draw of 85 picks the spread of 500,000; with a fraction of 0.5 the player
    // brings 5,000 + 250,000 = 255,000.
    const Purses purses = pursesOf(room);
    const int spread = purses.spreads[drawBand(kSpreadBounds, 100)];
    return purses.least + static_cast<int>(drawFraction() * spread);
}

int Player_QX_Helper::randComeInTime() const {
    // One draw is tested against rising limits, so the order of the tests matters. Half of the
    // players come at once, and each of the three waits takes about a sixth.
    const double draw = drawFraction();
    if (draw < 0.5) return 0;
    if (draw < 0.667) return drawFrom(5, 20);
    if (draw < 0.833) return drawFrom(10, 60);
    return drawFrom(300, 600);
}

int Player_QX_Helper::randCannon(int64_t coins) const {
    constexpr int kRowsAround = 3;
    const int lowest = Game_QX_Helper::GetCustomMinCannon();
    const int highest = Game_QX_Helper::GetCustomMaxCannon();
    // The choice centres on a hundredth of the coins. A player too poor even for the lowest
    // multiple still gets that one.
    const int64_t affordable = coins / 100;
    if (affordable < lowest) return lowest;

    const auto& rows = g_GlobalUnits.m_unlockCannons;
    const int centre = rowOf(affordable);
    const int end = std::min(centre + kRowsAround + 1, static_cast<int>(rows.size()) - 1);
    // Keeps the rich from firing trifles: 10,000,000 coins rule out multiples below 5,000. If that
    // floor and the level's highest multiple leave no candidate, the highest is the fallback.
    const int64_t worthFiring = std::max<int64_t>(lowest, coins / 2000);
    std::vector<int> candidates;
    for (int row = std::max(centre - kRowsAround, 0); row < end; ++row) {
        const int multiple = rows[row].multiple;
        if (multiple >= worthFiring && multiple <= highest) candidates.push_back(multiple);
    }
    return RandElementOr(candidates, highest);
}

int Player_QX_Helper::randPayMoney(int room) const {
    if (room == 1) return drawPayMoney(kFirstRoomVipBounds);
    if (room == 2 || room == 3) return drawPayMoney(kMiddleRoomVipBounds);
    return drawPayMoney(kHighRoomVipBounds);
}

int Player_QX_Helper::randMedalScore() const {
    // The same odds as for the money paid in room 1, whatever room the player is in.
    return drawPayMoney(kFirstRoomVipBounds);
}
