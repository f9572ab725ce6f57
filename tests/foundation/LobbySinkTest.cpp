/*
 * Checks that a lobby notice goes to the most recently made sink that accepts it, and that a
 * destroyed sink no longer stands in the way.
 */
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/lobby/LobbyServer_QX_Helper.h"
#include "server/protocol/MessageIds.h"
#include "support/EngineTest.h"

using LobbySinks = EngineTest;

TEST_F(LobbySinks, TheNewestSinkThatLivesTakesANotice) {
    struct Sink : CLobbyData_QX_Sink {
        bool QX_onLobbyDataEvent(LobbyReply, Payload) override { return ++taken; }
        int taken = 0;
    };
    Sink older;
    {
        Sink newer;
        // This sink is the newest but does not take the notice, so it passes on to the one before
        // it.
        const CLobbyData_QX_Sink indifferent;
        LobbyServer_QX_Helper::QX_sendLobbyData(LobbyReply::LevelTask);
        EXPECT_EQ(newer.taken, 1);
    }
    LobbyServer_QX_Helper::QX_sendLobbyData(LobbyReply::LevelTask);
    EXPECT_EQ(older.taken, 1);
}
