// Base of the three desks that hand out whatever the player receives outside a catch. A desk lives for one request;
// a handler's result says whether it accepted that request.
#pragma once

#include <cstdint>

#include "foundation/lobby/Payload.h"
#include "lobby/prize/PrizeType.h"
#include "model/inventory/PropType.h"
#include "server/protocol/LobbyRecords.h"

namespace FishSpace {

class Fishes_QX_ManageServer;

class PrizeDesk {
public:
    explicit PrizeDesk(Fishes_QX_ManageServer& server) : m_server(server) {}

protected:
    // Without `notify`, the balance is announced only once, for screens that roll their counters themselves.
    void credit(int64_t coins, bool notify = true);
    // Coins or items; the result is the coins among them.
    int64_t grant(SeaPrizeInfo prize);
    // Grants the prize if it is no coins. The result is the coins that are left for the caller to credit.
    static int grantIfItem(SeaPrizeInfo prize);
    // A count below 1 grants nothing.
    static void grantProp(PropType type, int count);
    // Always true, so that a handler can end with it.
    bool reply(LobbyReply sub, Payload data = {});

    Fishes_QX_ManageServer& m_server;
};

}  // namespace FishSpace
