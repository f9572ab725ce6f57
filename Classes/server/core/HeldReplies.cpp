/*
 * Queues game and lobby replies in one list, told apart by their variant type, and replays them
 * through the server.
 */
#include "server/core/HeldReplies.h"

#include "server/core/Fishes_QX_ManageServer.h"

namespace FishSpace {

void HeldReplies::holdGame(const DataSink* table, GameReply sub, Payload data) {
    m_replies.push_back({sub, table, data.keep()});
}

void HeldReplies::holdLobby(LobbyReply sub, Payload data) {
    m_replies.push_back({sub, nullptr, data.keep()});
}

void HeldReplies::deliver(Fishes_QX_ManageServer& server) const {
    for (const Reply& reply : m_replies) {
        if (const auto* game = std::get_if<GameReply>(&reply.sub)) {
            // The held pointer is only compared, never dereferenced, since its table may be gone
            // by now.
            if (reply.table && server.dataSink() == reply.table) server.deliverData(*game, reply.data.view());
        } else {
            server.deliverLobbyData(std::get<LobbyReply>(reply.sub), reply.data.view());
        }
    }
}

}  // namespace FishSpace
