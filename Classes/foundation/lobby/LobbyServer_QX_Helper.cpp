/*
 * Passes a notice on to the shared server, which delivers it.
 */
#include "foundation/lobby/LobbyServer_QX_Helper.h"

#include "server/core/Fishes_QX_ManageServer.h"

void LobbyServer_QX_Helper::QX_sendLobbyData(LobbyReply sub, Payload data) {
    FishSpace::Fishes_QX_ManageServer::share(true)->QX_sendLobbyData(sub, data);
}
