// The server's side of the first arena mode: the entry fee buys an allowance of bullets, whose multiple rises as they
// run out, and the end pays the prize of the player's place.
#pragma once

#include "server/match/MatchManager.h"
#include "server/protocol/LobbyRecords.h"

namespace FishSpace {

class Fish_QX_ManageMatch final : public MatchManager {
public:
    explicit Fish_QX_ManageMatch(Fishes_QX_ManageServer& server) : MatchManager(server) {}

    static bool isRunning();
    bool startMatch(const MatchStartRequest& request, uint16_t seat);
    bool QX_OnGameMsgShotReq(const CMD_C_ShotReq& shot) override;
    // False, with nothing paid, while the match has no result.
    bool endMatch();

private:
    float rateOf(uint16_t seat) const override;
    void score(const Catch& net) override;
};

}  // namespace FishSpace
