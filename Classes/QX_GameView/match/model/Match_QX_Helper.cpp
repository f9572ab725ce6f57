/*
 * Adds a bullet supply per seat to the shared match state and turns the own seat's place into a
 * prize. The table spends bullets through subBullet, which gives notice once no seat has any left;
 * after the match getResult takes the house's share and raises the feat by VIP level.
 */
#include "QX_GameView/match/model/Match_QX_Helper.h"

#include <algorithm>

#include "foundation/notify/Notification_QX_Center.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

constexpr std::array<MatchEnrollInfo, MatchState::kRoomCount> kRooms{{
    {2'000, {6'000, 2'000}, {30, 10}},
    {10'000, {30'000, 10'000}, {60, 30}},
    {100'000, {300'000, 100'000}, {90, 60}},
    {1'000'000, {3'000'000, 1'000'000}, {120, 90}},
}};

constexpr int kPrizeFeePercent = 10;
// Indexed by VIP level 0 to 10, in tenths: level 9 turns 30 feat into 30 * 13 / 10 = 39.
constexpr std::array kFeatTenthsByVipLevel{10, 10, 10, 10, 10, 10, 10, 11, 12, 13, 15};

}  // namespace

Match_QX_Helper* Match_QX_Helper::share() {
    static auto* instance = new Match_QX_Helper;
    return instance;
}

Match_QX_Helper::Match_QX_Helper() : MatchState("MatchInfo.dat") {
    load();
}

const MatchEnrollInfo* Match_QX_Helper::getEnrollInfo(int room) {
    return isRoom(room) ? &kRooms[room - 1] : nullptr;
}

bool Match_QX_Helper::init() {
    m_bullets.fill(kBulletsPerSeat);
    resetMatch();
    return true;
}

int Match_QX_Helper::getBulletCount(int seat) const {
    return isSeat(seat) ? m_bullets[seat] : -1;
}

// A count must not exceed what the seat has left: isGameEnd looks for exactly 0, so a negative
// supply would keep the notice from being sent.
void Match_QX_Helper::subBullet(int seat, int count) {
    if (!isSeat(seat)) return;
    m_bullets[seat] -= count;
    if (isGameEnd()) postNotification("MatchBulletEmpty");
}

bool Match_QX_Helper::isGameEnd() const {
    return std::ranges::count(m_bullets, 0) == kSeatCount;
}

std::optional<MatchResult> Match_QX_Helper::getResult() const {
    std::optional<MatchResult> result = placeIn(getEnrollInfo(getRoom()));
    // Without a coin prize there is no share to take, and the feat stays unscaled.
    if (!result || result->coins == 0) return result;
    const int vipLevel =
        std::clamp<int>(VipLevel_QX_Helper::share()->getVipLevel(), 0, kFeatTenthsByVipLevel.size() - 1);
    result->feePercent = kPrizeFeePercent;
    result->feat = result->feat * kFeatTenthsByVipLevel[vipLevel] / 10;
    return result;
}
