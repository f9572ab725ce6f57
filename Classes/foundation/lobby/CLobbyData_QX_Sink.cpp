/*
 * Registers a sink with the in-process server on construction, removes it on destruction, and
 * forwards its requests.
 */
#include "foundation/lobby/CLobbyData_QX_Sink.h"

#include "server/core/Fishes_QX_ManageServer.h"

using FishSpace::Fishes_QX_ManageServer;

CLobbyData_QX_Sink::CLobbyData_QX_Sink() {
    Fishes_QX_ManageServer::share(true)->addDateSink(this);
}

CLobbyData_QX_Sink::~CLobbyData_QX_Sink() {
    // Null when there is no server left to leave.
    if (auto* server = Fishes_QX_ManageServer::share(false)) server->removeDateSink(this);
}

bool CLobbyData_QX_Sink::QX_sendLobbyData(LobbyRequest sub, Payload data, uint16_t seat) {
    return Fishes_QX_ManageServer::share(true)->QX_OnLobbyNetMessage(sub, data, seat);
}
