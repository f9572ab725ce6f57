/*
 * Charges the entry fee, takes a bullet from the seat's allowance with every accepted shot and
 * pays the result at the end. The bullets, scores, rate and result live in a shared model; the
 * coins belong to the server object. Impacts are judged in the base class, which calls back here
 * for a seat's rate and to book the catch.
 */
#include "server/match/Fish_QX_ManageMatch.h"

#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/rank/Feat_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/shots/Catch.h"

namespace FishSpace {
namespace {

constexpr float kRivalRate = 1.1f;

struct CannonStep {
    int bulletsLeft;  // At most.
    uint16_t multiple;
};
// The lowest limit must come first, because the first step that fits is taken: 150 bullets left
// give multiple 30, 300 give 20, and above 400 the cannon stays as it is. In the other order 150
// would give 20.
constexpr std::array<CannonStep, 2> kCannonSteps{{{200, 30}, {400, 20}}};

Match_QX_Helper& match() {
    return *Match_QX_Helper::share();
}

}  // namespace

bool Fish_QX_ManageMatch::isRunning() {
    return match().getRoom() != 0;
}

bool Fish_QX_ManageMatch::startMatch(const MatchStartRequest& request, uint16_t seat) {
    // A negative fee would turn the charge below into a credit.
    if (request.fee < 0) return false;
    m_server.addScore(seat, -request.fee);
    reportCoins(Usage::MatchCoins + g_GlobalUnits.m_currentToll, -request.fee);
    match().subBuffer(request.fee);
    // The rank is 0 here, as no place is known yet; endMatch reports the medal again with the real
    // one.
    if (Match_QX_Helper::getEnrollInfo(request.room))
        reportMedal(MedalKind::MatchPlace, Match_QX_Helper::placeMedalValue(request.room, 0));
    countMatch();
    return true;
}

bool Fish_QX_ManageMatch::QX_OnGameMsgShotReq(const CMD_C_ShotReq& shot) {
    if (!launch(shot)) return false;
    // The bullet is taken before the steps are checked, so the shot that brings 201 down to 200
    // already raises the cannon. That shot itself was launched with its own multiple. A refused
    // launch costs no bullet.
    match().subBullet(shot.seat, 1);
    for (const CannonStep& step : kCannonSteps) {
        if (match().getBulletCount(shot.seat) > step.bulletsLeft) continue;
        forceCannon(shot.seat, step.multiple);
        break;
    }
    m_server.QX_sendData(GameReply::Shot, shot);
    return true;
}

bool Fish_QX_ManageMatch::endMatch() {
    const std::optional<MatchResult> result = match().getResult();
    if (!result) return false;
    const int coins = result->netCoins();
    m_server.UpdateServerScore(coins);
    reportCoins(Usage::MatchCoins + g_GlobalUnits.m_currentToll, coins);
    Feat_QX_Helper::share()->addFeat(result->feat);
    // The place's medal is done with the prize, in the settlement's commit, so that nothing keeps the one without the
    // other; the result's own check of it then finds it done.
    reportMedal(MedalKind::MatchPlace, Match_QX_Helper::placeMedalValue(match().getRoom(), result->rank));
    match().addBuffer(coins);
    return true;
}

float Fish_QX_ManageMatch::rateOf(uint16_t seat) const {
    return m_server.isOwnSeat(seat) ? match().getRate() : kRivalRate;
}

void Fish_QX_ManageMatch::score(const Catch& net) {
    match().addScore(net.seat(), net.coins());
}

}  // namespace FishSpace
