/*
 * Drives a simulated player entirely by one-shot timers, where each step plans the next.
 * updateComeIn seats it and leads to updateFire, which either shoots and plans the next shot or
 * hands over to a cannon change, a top-up or the exit. updateExit clears every timer and plans the
 * next arrival, so the seat goes round again. A step that returns without planning anything ends
 * its chain, which is why the order of scheduling and unscheduling matters.
 */
#include "QX_GameView/seats/Player.h"

#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/match/model/Player_QX_Helper.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "activity/common/Chance.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/common/Draw.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"

namespace {

using Seats = BaseView_QX_Layer;

// The coins of the three cheapest purchases in the store.
constexpr std::array<Chance<int32_t>, 3> kTopUps{{{6000, 60'000}, {2400, 121'200}, {1600, 255'000}}};

// Nobody uses skills on the ladder.
bool levelAllowsSkills() {
    return g_GlobalUnits.m_currentToll < ThroughTask_QX_Helper::kFirstLadderLevel;
}

// Coins equal to the ceiling are still within the level, and a level that is unknown or has no
// ceiling is never outgrown.
bool hasOutgrownLevel(int64_t coins) {
    const ThroughTaskInfo* level = ThroughTask_QX_Helper::share()->getThroughTaskInfo(g_GlobalUnits.m_currentToll);
    return level && level->MaxScore != ThroughTaskInfo::kNoCeiling && coins > level->MaxScore;
}

}  // namespace

void Player::onEnter() {
    SeatPlayer::onEnter();
    const int delay = Player_QX_Helper::share()->randComeInTime();
    m_arrivesAtOnce = delay == 0;
    // Even an immediate arrival goes through the timer, so that updateComeIn runs after onEnter
    // has finished.
    scheduleOnce(&Player::updateComeIn, m_arrivesAtOnce ? 0.01f : static_cast<float>(delay));
}

bool Player::isSeated() const {
    return Seats::getState(chair()) == UserState::Seated;
}

void Player::updateComeIn() {
    scheduleOnce(&Player::updateChangeCannon, randomSeconds(10, 600));
    table()->hud()->comeIn(chair());
    if (m_arrivesAtOnce) return startFire();
    // One who arrives later waits five seconds here and one more in startFire, so the first shot
    // comes after about six.
    scheduleOnce(&Player::startFire, 5);
}

void Player::startFire() {
    scheduleOnce(&Player::useSkill, randomSeconds(5, 5));
    scheduleOnce(&Player::updateFire, 1);
}

void Player::updateFire() {
    if (g_GlobalUnits.m_currentToll == 0) return;
    const int64_t coins = Seats::QX_getScore(chair());
    // Tested before anything else, as a shot needs at least the cannon's worth of coins.
    if (coins < Seats::QX_getCannon(chair())) return reactToEmptyPurse();
    if (hasOutgrownLevel(coins)) {
        // A cannon change would start the firing again during the wait for the exit.
        unschedule(&Player::updateChangeCannon);
        return scheduleOnce(&Player::updateExit, randomSeconds(10, 5));
    }
    // Leaves now and then for no reason. With shots about 0.26 seconds apart on average, pauses
    // included, one chance in 3000 comes to some 13 minutes of steady fire.
    if (drawBelow(3000) == 0) return scheduleOnce(&Player::updateExit, randomSeconds(3, 5));

    const bool pauses = drawBelow(100) < 2;
    scheduleOnce(&Player::updateFire, pauses ? randomSeconds(0.5f, 5) : drawBelow(2) == 0 ? 1 / 4.0f : 1 / 6.0f);
    fireAtTarget();
}

// Half the time it changes the cannon and a quarter of the time it just waits and looks again. Of
// the last quarter a fifth tops up, which is 5 in 100 overall, and the other 20 leave. Each branch
// must plan a step, because updateFire has planned none.
void Player::reactToEmptyPurse() {
    const int roll = drawBelow(100);
    if (roll < 50) {
        scheduleOnce(&Player::updateChangeCannon, randomSeconds(1, 5));
    } else if (roll < 75) {
        scheduleOnce(&Player::updateFire, randomSeconds(2, 5));
    } else if (drawBelow(100) < 20) {
        // updatePay plans the next change itself.
        unschedule(&Player::updateChangeCannon);
        scheduleOnce(&Player::updatePay, randomSeconds(1, 1));
    } else {
        scheduleOnce(&Player::updateExit, randomSeconds(5, 10));
    }
}

void Player::updateChangeCannon() {
    scheduleOnce(&Player::updateChangeCannon, randomSeconds(10, 600));
    m_targetCannon = static_cast<uint16_t>(Player_QX_Helper::share()->randCannon(Seats::QX_getScore(chair())));
    schedule(&Player::delayChangeCannon, 0.5f);
    // No shots while the cannon is on its way; delayChangeCannon resumes them once the target is
    // reached.
    unschedule(&Player::updateFire);
}

// One click at a time, as a person would.
void Player::delayChangeCannon() {
    const uint16_t cannon = Seats::QX_getCannon(chair());
    // The flag is true for a step up. The cannon is read anew at each tick, so the clicks go on
    // until it equals the target.
    if (cannon != m_targetCannon) return table()->hud()->QX_changeCannon(chair(), m_targetCannon > cannon);
    unschedule(&Player::delayChangeCannon);
    scheduleOnce(&Player::updateFire, randomSeconds(1, 1));
}

void Player::updatePay() {
    const PaySuccessRecord purchase{.coins = drawOutcome(kTopUps)};
    QX_sendLobbyData(LobbyRequest::PaySuccess, purchase, chair());
    scheduleOnce(&Player::updateFire, randomSeconds(2, 5));
    scheduleOnce(&Player::updateChangeCannon, randomSeconds(10, 60));
}

// The next player at this seat inherits none of this one's plans.
void Player::updateExit() {
    // Must come before the new arrival is scheduled, or that would be wiped out too and the seat
    // would stay empty.
    unscheduleAll();
    table()->hud()->exitGame(chair());
    scheduleOnce(&Player::updateComeIn, 3);
}

void Player::useSkill() {
    // Planned before the level check, so the round goes on every 5 to 10 seconds and skills return
    // when the level allows them.
    scheduleOnce(&Player::useSkill, randomSeconds(5, 5));
    if (!levelAllowsSkills()) return;
    if (drawBelow(100) == 0 && isSeated() && !Seats::getSkillStatus(SkillId::Freeze)) {
        table()->SendSkill(chair(), kOwnSeat, SkillId::Freeze, 0);
    }
    if (drawBelow(100) == 0) useStopSkill(static_cast<uint16_t>(drawBelow(kSeatCount)));
}

// The real player is spared two times in three.
void Player::useStopSkill(uint16_t targetChair) {
    if (!isSeated() || (targetChair == g_GlobalUnits.m_ownSeat && drawBelow(3) != 0)) return;
    table()->SendSkill(chair(), targetChair, SkillId::GoldenCannon, 0);
}

void Player::SetJinPao(bool frozen) {
    m_frozen = frozen;
    // The thaw restarts the fire; freezing itself only sets the flag and leaves the timers alone.
    if (!frozen && isSeated()) scheduleOnce(&Player::updateFire, 0.1f);
}

void Player::ReJinPao(uint16_t targetChair, float seconds) {
    // One target is kept, so a later call replaces the chair of one still waiting.
    m_freezeTarget = targetChair;
    if (levelAllowsSkills()) scheduleOnce(&Player::UpdateReJinPao, seconds);
}
