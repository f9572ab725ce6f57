// The server time, and the page by which the game tests that the network is up.
#include "Services/handlers/Handlers.h"
#include "protocol/LobbyCommands.h"

namespace services {

void addTimeService(Routes& routes, const Context& context) {
    routes.lobby(protocol::kSubServerTime, [&context](const protocol::Bytes&) {
        protocol::Packet reply{protocol::kMainLobby, protocol::kSubServerTime};
        protocol::appendValue(reply.body, static_cast<uint32_t>(context.now()));
        return reply;
    });
    routes.get("/ping", [](const Request&) { return Reply::text("ok"); });
}

}  // namespace services
