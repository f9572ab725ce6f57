/*
 * Decides what a bullet kills at an arena table and offers the steps that both modes share. An
 * impact becomes a catch, each netted fish is drawn with the rate of the derived class, and the
 * finished catch is scored there before it is reported.
 */
#include "server/match/MatchManager.h"

#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/shots/Catch.h"

namespace FishSpace {

bool MatchManager::QX_OnGameMsgImpact(const CMD_C_Impact& impact) {
    std::optional<Catch> net = Catch::ofBullet(m_server, impact);
    // Without a catch, only an impact that names no fish is accepted.
    if (!net) return impact.count == 0;

    for (Fish_QX_Base* fish : net->netted()) {
        if (!fish->checkValid() || fish->specialKind() == FishKind::Immortal) continue;
        const int worth = Catch::worthOf(m_server, *fish);
        if (worth > 0 && net->drawKill(net->evenChance(rateOf(net->seat()), worth))) net->kill(*fish);
        if (net->sweptTable()) break;
    }
    if (net->empty()) return true;
    score(*net);
    net->report(net->coins());
    return true;
}

bool MatchManager::launch(const CMD_C_ShotReq& shot) {
    // The seat is tested first, so a number outside the table never reaches AddShot.
    return shot.seat < kSeatCount && m_server.AddShot(shot.seat, shot.bulletId, shot.multiple, shot.doubled);
}

void MatchManager::forceCannon(uint16_t seat, uint16_t multiple) {
    // Callers may ask with every shot, since an unchanged multiple does nothing. The seat must
    // have a score record.
    if (m_server.getSeatScore(seat)->wCannonMultiple != multiple) m_server.OnChangeCannon(seat, multiple);
}

void MatchManager::countMatch() {
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::PlayMatch);
    Activity_QX_WelFareHelper::share()->AddMatchCount();
}

}  // namespace FishSpace
