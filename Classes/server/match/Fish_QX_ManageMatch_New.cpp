/*
 * Checks and charges the shots of the second arena mode and pays its result, with the match's
 * state held in a shared model. A shot must pass the room, breakdown and coin checks before it is
 * launched, charged and answered. Impacts run through the base class, which asks here for the
 * seat's rate and hands over the finished catch.
 */
#include "server/match/Fish_QX_ManageMatch_New.h"

#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "model/save/Saturating.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/shots/Catch.h"
#include "server/shots/ShotRules.h"

namespace FishSpace {
namespace {

Match_New_QX_Helper& match() {
    return *Match_New_QX_Helper::share();
}

}  // namespace

bool Fish_QX_ManageMatch_New::isRunning() {
    return match().getRoom() != 0;
}

bool Fish_QX_ManageMatch_New::startMatch() {
    countMatch();
    return true;
}

bool Fish_QX_ManageMatch_New::QX_OnGameMsgShotReq(const CMD_C_ShotReq& shot) {
    const MatchEnrollInfo* room = Match_New_QX_Helper::getEnrollInfo_New(match().getRoom());
    // The launch stands last because it puts the bullet in flight; a check failing after it would
    // leave a bullet that nobody paid for.
    if (!room || match().getIsBreakdown(shot.seat) || !checkCoins(shot) || !launch(shot)) return false;

    forceCannon(shot.seat, static_cast<uint16_t>(room->cannonMultiple));
    if (m_server.isOwnSeat(shot.seat)) {
        countOwnShot(shot.multiple);
        match().addUseScore(shot.multiple);
    }
    m_server.ShotScore(shot.seat, shot.multiple);
    m_server.QX_sendData(GameReply::Shot, shot);
    return true;
}

// Another seat needs a score record and coins for the shot's own multiple: 20 coins pay for a shot
// of 20, 19 do not. The player's seat is measured by its cannon's multiple, only where the level
// checks coins, and is the only one told of a refusal.
bool Fish_QX_ManageMatch_New::checkCoins(const CMD_C_ShotReq& shot) {
    const UserScoreStatus* shooter = m_server.getSeatScore(shot.seat);
    if (!m_server.isOwnSeat(shot.seat)) return shooter && shooter->lScore >= shot.multiple;
    if (!levelChecksCoins() || shooter->lScore >= ownShotCost(shooter->wCannonMultiple)) return true;
    m_server.QX_sendData(GameReply::TooFewCoins);
    return false;
}

bool Fish_QX_ManageMatch_New::endMatch() {
    const std::optional<MatchResult> result = match().getResult();
    if (!result) return false;
    m_server.UpdateServerScore(result->coins);
    Feat_QX_Helper::share()->addFeat(result->feat);
    match().addBuffer(result->coins);
    return true;
}

float Fish_QX_ManageMatch_New::rateOf(uint16_t seat) const {
    return m_server.isOwnSeat(seat) ? match().getRate() : match().getPlayerRate(seat);
}

void Fish_QX_ManageMatch_New::score(const Catch& net) {
    // Dividing by the multiple makes the charge independent of the cannon: 600 coins at multiple
    // 20 count as 30.
    match().addBombPercent(net.seat(), saturated<int>(net.coins() / net.multiple()));
    match().addScore(net.seat(), net.coins());
}

}  // namespace FishSpace
