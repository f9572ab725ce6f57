/*
 * Keeps each seat's bombs, shield and repair countdown on top of the shared match state, in one
 * lazily created instance. Charge percent turns into bombs, a bomb hit wears a shield down, and a
 * shield at zero starts a repair that updateChargeTime counts down and ends with a full shield.
 * Changes to bombs and shields are announced by notification, so listeners read the new values
 * back through the getters. init must run before each match, as it clears all of this and draws
 * the rivals' styles anew.
 */
#include "QX_GameView/match/model/Match_New_QX_Helper.h"

#include <algorithm>
#include <cstdlib>

#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/save/Saturating.h"

namespace {

// Row 0 is room 1. The fields are the fee, the coins of places one and two, their feat, and the
// forced cannon multiple: room 2 costs 120,000 and pays 300,000 or 100,000.
constexpr std::array<MatchEnrollInfo, MatchState::kRoomCount> kRooms{{
    {20'000, {30'000, 10'000}, {30, 10}, 10},
    {120'000, {300'000, 100'000}, {60, 30}, 100},
    {600'000, {1'500'000, 500'000}, {90, 60}, 500},
    {1'500'000, {3'300'000, 1'100'000}, {120, 90}, 1000},
}};

// A rival's catch rate in the last, the middle and the first minute: two late sprinters and a steady one.
constexpr std::array<std::array<float, 3>, 3> kRivalRates{{
    {1.2f, 1.12f, 0.98f},
    {1.25f, 1.1f, 0.95f},
    {1.1f, 1.1f, 1.1f},
}};
// Maps a seat to one of the three drawn styles, not to a rate row. Seats 1 and 2 share a style, so
// they speed up and slow down together.
constexpr std::array<size_t, kSeatCount> kStyleOfSeat{0, 1, 1, 2};

// A hit takes 15 to 19 points, so a full shield of 100 withstands five hits (95 at most) and
// breaks on the sixth or seventh.
constexpr int kLeastBombDamage = 15;
constexpr int kBombDamageSpread = 5;
constexpr int kScoreTask = 2;

void announceCombatChange() {
    postNotification("UpdateMatch_New");
}

}  // namespace

Match_New_QX_Helper* Match_New_QX_Helper::share() {
    static auto* instance = new Match_New_QX_Helper;
    return instance;
}

Match_New_QX_Helper::Match_New_QX_Helper() : MatchState("MatchInfo_New.dat") {
    load();
}

void Match_New_QX_Helper::describe(SaveFields& f) {
    MatchState::describe(f);
    f("m_iFirstEnter", m_iFirstEnter);
}

const MatchEnrollInfo* Match_New_QX_Helper::getEnrollInfo_New(int room) {
    return isRoom(room) ? &kRooms[room - 1] : nullptr;
}

bool Match_New_QX_Helper::init() {
    m_paused = m_canPause = m_aimingBomb = m_throwingBomb = false;
    m_usedScore = 0;
    // Value-initialising the seats applies the defaults of Combat, so every shield starts at 100
    // and not at zero.
    m_combat = {};
    randPlayerRate();
    resetMatch();
    return true;
}

void Match_New_QX_Helper::addScore(int seat, int64_t amount) {
    if (seat == g_GlobalUnits.m_ownSeat && isSeat(seat)) {
        Activity_QX_Match_New_QX_Helper::share()->updateTaskInfo(kScoreTask, saturated<int>(amount));
    }
    MatchState::addScore(seat, amount);
}

std::optional<MatchResult> Match_New_QX_Helper::getResult() const {
    return placeIn(getEnrollInfo_New(getRoom()));
}

int Match_New_QX_Helper::getBombCount(int seat) const {
    return isSeat(seat) ? m_combat[seat].bombs : -1;
}

int Match_New_QX_Helper::getBombPercent(int seat) const {
    return isSeat(seat) ? m_combat[seat].bombPercent : -1;
}

void Match_New_QX_Helper::addBombCount(int seat) {
    if (!isSeat(seat)) return;
    if (m_combat[seat].bombs < kMaxBombs) ++m_combat[seat].bombs;
    announceCombatChange();
}

// Whole hundreds become bombs and the rest stays as progress: 250 percent on an empty seat gives
// two bombs and 50 percent. With three bombs the progress is dropped, so 90 plus 30 on a seat with
// two bombs ends at three bombs and 0 percent.
void Match_New_QX_Helper::addBombPercent(int seat, int percent) {
    if (!isSeat(seat)) return;
    Combat& combat = m_combat[seat];
    addSaturating(combat.bombPercent, percent);
    while (combat.bombPercent >= 100 && combat.bombs < kMaxBombs) {
        combat.bombPercent -= 100;
        addBombCount(seat);
    }
    if (combat.bombs == kMaxBombs) combat.bombPercent = 0;
    announceCombatChange();
}

void Match_New_QX_Helper::subBomb(int seat) {
    if (!isSeat(seat)) return;
    if (m_combat[seat].bombs > 0) --m_combat[seat].bombs;
    announceCombatChange();
}

// With scores of 500, 900, 300 and 700, seat 1 aims at seat 3 and the others aim at seat 1. A
// target that is broken down is not replaced by another seat, so the caller has to wait.
std::optional<int> Match_New_QX_Helper::getBombTarget(int asker) const {
    const MatchRanking ranking = getRank();
    int leader = 0;
    int runnerUp = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (QX_getScore(seat) == ranking[0].score) {
            leader = seat;
        } else if (QX_getScore(seat) == ranking[1].score) {
            runnerUp = seat;
        }
    }
    const int target = leader == asker ? runnerUp : leader;
    if (getIsBreakdown(target)) return std::nullopt;
    return target;
}

int Match_New_QX_Helper::getShieldCount(int seat) const {
    return isSeat(seat) ? m_combat[seat].shield : -1;
}

// Refills the shield to 100 whatever was left; nothing is added up.
void Match_New_QX_Helper::addShieldCount(int seat) {
    if (!isSeat(seat)) return;
    m_combat[seat].shield = kFullShield;
    announceCombatChange();
}

void Match_New_QX_Helper::subShield(int seat) {
    if (!isSeat(seat)) return;
    Combat& combat = m_combat[seat];
    combat.shield -= kLeastBombDamage + static_cast<int>(lrand48() % kBombDamageSpread);
    if (combat.shield <= 0) {
        combat.shield = 0;
        // A further hit on a seat that is already broken down lands here again and restarts the
        // countdown at ten seconds.
        combat.repairSeconds = kRepairSeconds;
        combat.brokenDown = true;
        if (seat == g_GlobalUnits.m_ownSeat) postNotification("BreakDown");
        postNotification("UpdateChargeTime", seat);
    }
    announceCombatChange();
}

bool Match_New_QX_Helper::getIsBreakdown(int seat) const {
    return isSeat(seat) && m_combat[seat].brokenDown;
}

int Match_New_QX_Helper::getChargeTime(int seat) const {
    return isSeat(seat) ? m_combat[seat].repairSeconds : -1;
}

bool Match_New_QX_Helper::updateChargeTime(int seat) {
    if (!isSeat(seat)) return false;
    // With the clock at zero the timer may end at once, and the seat stays broken down until init
    // clears it.
    if (getTime() == 0) return true;
    Combat& combat = m_combat[seat];
    if (--combat.repairSeconds > 0) return false;
    combat.repairSeconds = 0;
    combat.brokenDown = false;
    addShieldCount(seat);
    return true;
}

float Match_New_QX_Helper::getPlayerRate(int seat) const {
    if (!isSeat(seat)) return 1;
    // The whole minutes left pick the column: 59 seconds give 0, 119 give 1, and the full 180
    // would give 3, hence the clamp to 2.
    return kRivalRates[m_rivalStyles[kStyleOfSeat[seat]]][std::clamp(getTime() / 60, 0, 2)];
}

void Match_New_QX_Helper::randPlayerRate() {
    // The styles are drawn independently, so several may get the same row.
    for (size_t& style : m_rivalStyles) style = static_cast<size_t>(lrand48()) % kRivalRates.size();
}

void Match_New_QX_Helper::addUseScore(int coins) {
    addSaturating(m_usedScore, coins);
}

bool Match_New_QX_Helper::getIsFirstEnter() {
    if (m_iFirstEnter != 0) return false;
    m_iFirstEnter = 1;
    // Saved at once, so that the answer stays false after a restart.
    save();
    return true;
}

void Match_New_QX_Helper::applicationWillEnterForeground() {
    postNotification("MatchPause");
}
