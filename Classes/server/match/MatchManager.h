// Judges the shots of an arena table in place of the single-player rules. A catch adds to the seat's match score and
// never to its coins, and there are no box bombs, drops or tasks. The match's state is kept by its model.
#pragma once

#include <cstdint>

#include "server/protocol/GameRecords.h"

namespace FishSpace {

class Catch;
class Fishes_QX_ManageServer;

class MatchManager {
public:
    virtual bool QX_OnGameMsgShotReq(const CMD_C_ShotReq& shot) = 0;
    bool QX_OnGameMsgImpact(const CMD_C_Impact& impact);

protected:
    explicit MatchManager(Fishes_QX_ManageServer& server) : m_server(server) {}
    ~MatchManager() = default;

    // The factor on a seat's kill chance.
    virtual float rateOf(uint16_t seat) const = 0;
    virtual void score(const Catch& net) = 0;

    // Puts the bullet in flight; false for what is no seat, and for an id that is in flight already.
    bool launch(const CMD_C_ShotReq& shot);
    void forceCannon(uint16_t seat, uint16_t multiple);
    // Tells the tasks that count matches played.
    static void countMatch();

    Fishes_QX_ManageServer& m_server;
};

}  // namespace FishSpace
