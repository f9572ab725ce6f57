// The server's side of the second arena mode: entry is free, every shot costs coins at the room's multiple,
// and catches also charge the seat's bombs.
#pragma once

#include "server/match/MatchManager.h"

namespace FishSpace {

class Fish_QX_ManageMatch_New final : public MatchManager {
public:
    explicit Fish_QX_ManageMatch_New(Fishes_QX_ManageServer& server) : MatchManager(server) {}

    static bool isRunning();
    static bool startMatch();
    bool QX_OnGameMsgShotReq(const CMD_C_ShotReq& shot) override;
    // False, with nothing paid, while the match has no result.
    bool endMatch();

private:
    bool checkCoins(const CMD_C_ShotReq& shot);
    float rateOf(uint16_t seat) const override;
    void score(const Catch& net) override;
};

}  // namespace FishSpace
