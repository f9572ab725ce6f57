// A claim's request, or a prize paid within another request: its commit on the writer's thread, its replies held
// until it has landed.
#include <memory>

#include "engine/storage/SaveTogether.h"
#include "foundation/storage/ClaimLanding.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/HeldReplies.h"

namespace FishSpace {

bool Fishes_QX_ManageServer::landClaim(const std::function<bool()>& request) {
    engine::SaveTogether together(true);
    if (m_heldReplies) return request();
    auto held = std::make_shared<HeldReplies>();
    m_heldReplies = held.get();
    const bool accepted = request();
    m_heldReplies = nullptr;
    landThenShow(together, [held] {
        if (Fishes_QX_ManageServer* server = share(false)) held->deliver(*server);
    });
    return accepted;
}

void Fishes_QX_ManageServer::sendLobbyDataOnceLanded(LobbyReply sub, Payload data) {
    if (m_mode == Mode::None || m_heldReplies) return QX_sendLobbyData(sub, data);
    auto held = std::make_shared<HeldReplies>();
    held->holdLobby(sub, data);
    // Within the request's own SaveTogether, its commit is the one that lands.
    engine::SaveTogether together(true);
    landThenShow(together, [held] {
        if (Fishes_QX_ManageServer* server = share(false)) held->deliver(*server);
    });
}

bool Fishes_QX_ManageServer::holdsReply(GameReply sub, Payload record) {
    if (!m_heldReplies || !dataSink()) return false;
    m_heldReplies->holdGame(dataSink(), sub, record);
    return true;
}

}  // namespace FishSpace
