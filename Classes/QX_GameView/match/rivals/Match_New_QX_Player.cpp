/*
 * Runs a rival's fire timer, which also drives a bomb check every two seconds. The check sets
 * whether the rival shoots until the next one.
 */
#include "QX_GameView/match/rivals/Match_New_QX_Player.h"

#include "QX_GameView/match/model/Match_New_QX_Helper.h"

namespace {

constexpr float kBombCheckSeconds = 2;

}  // namespace

void Match_New_QX_Player::updateFire(float seconds) {
    const Match_New_QX_Helper* match = Match_New_QX_Helper::share();
    // Returning before the bomb check also stops its clock during a pause or repair.
    if (match->getIsPause() || match->getIsBreakdown(chair())) return;
    chickUseBomb(seconds);
    if (m_mayFire) fireAtTarget();
}

void Match_New_QX_Player::chickUseBomb(float seconds) {
    m_sinceBombCheck += seconds;
    if (m_sinceBombCheck < kBombCheckSeconds) return;
    // Subtracting keeps the overshoot, so 2.1 seconds leave 0.1 for the next check.
    m_sinceBombCheck -= kBombCheckSeconds;

    const Match_New_QX_Helper* match = Match_New_QX_Helper::share();
    const std::optional<int> target = match->getBombTarget(chair());
    // Without a target the bomb is kept and the shooting goes on.
    m_mayFire = match->getBombCount(chair()) < 1 || !target;
    if (m_mayFire) return;
    QX_sendLobbyData(LobbyRequest::BombAttack, BombAttackRecord{chair(), static_cast<uint16_t>(*target)});
}
