/*
 * Pays prizes for the desks and sends their replies. Coins go through the server's balance and
 * items into the shared inventory; grant relies on grantIfItem to tell them apart.
 */
#include "server/prizes/PrizeDesk.h"

#include "model/inventory/SkillPropHelper.h"
#include "server/core/Fishes_QX_ManageServer.h"

namespace FishSpace {

void PrizeDesk::credit(int64_t coins, bool notify) {
    m_server.UpdateServerScore(coins, notify);
}

int64_t PrizeDesk::grant(SeaPrizeInfo prize) {
    const int coins = grantIfItem(prize);
    // An item has been added by now and left 0 coins, so it causes no balance update.
    if (coins > 0) credit(coins);
    return coins;
}

int PrizeDesk::grantIfItem(SeaPrizeInfo prize) {
    if (prize.count <= 0) return 0;
    if (isCoinPrize(prize.type)) return prize.count;
    SkillPropHelper::share()->AddProp(static_cast<PrizeType>(prize.type), prize.count);
    return 0;
}

void PrizeDesk::grantProp(PropType type, int count) {
    if (count > 0) SkillPropHelper::share()->AddProp(type, count);
}

bool PrizeDesk::reply(LobbyReply sub, Payload data) {
    m_server.QX_sendLobbyData(sub, data);
    return true;
}

}  // namespace FishSpace
