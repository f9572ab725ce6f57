// The replies of a claim whose synced commit lands on the writer's thread: held from its request until the commit is
// on the disk, then delivered in the order in which they were made, so that no screen shows the claim done before it
// is. The seat's figures, which notifications set, are not held.
#pragma once

#include <variant>
#include <vector>

#include "foundation/lobby/Payload.h"
#include "server/protocol/MessageIds.h"

class DataSink;

namespace FishSpace {

class Fishes_QX_ManageServer;

class HeldReplies {
public:
    void holdGame(const DataSink* table, GameReply sub, Payload data);
    void holdLobby(LobbyReply sub, Payload data);
    // To the server's outlets as they are now: a game reply only to the table that it was meant for, not to one that
    // has come since; a lobby reply to the sinks that are there.
    void deliver(Fishes_QX_ManageServer& server) const;

private:
    struct Reply {
        std::variant<GameReply, LobbyReply> sub;
        const DataSink* table = nullptr;
        Payload::Kept data;
    };
    std::vector<Reply> m_replies;
};

}  // namespace FishSpace
