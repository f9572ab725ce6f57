/*
 * Detaches a dying table callback from the server, if one exists.
 */
#include "server/protocol/Fish_QX_Callback.h"

#include "server/core/Fishes_QX_ManageServer.h"

Fish_QX_Callback::~Fish_QX_Callback() {
    if (auto* server = FishSpace::Fishes_QX_ManageServer::share(false)) server->Unbind(this);
}
