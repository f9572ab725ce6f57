/*
 * Relays requests directly to the shared server and hands back its verdict unchanged.
 */
#include "server/protocol/DataSink.h"

#include "server/core/Fishes_QX_ManageServer.h"

using FishSpace::Fishes_QX_ManageServer;

DataSink::~DataSink() {
    // The server can be null here, leaving nothing to unbind.
    if (auto* server = Fishes_QX_ManageServer::share(false)) server->Unbind(this);
}

bool DataSink::QX_sendData(GameRequest sub, Payload data, uint16_t seat) {
    return Fishes_QX_ManageServer::share()->QX_OnGameNetMessage(sub, data, seat);
}
