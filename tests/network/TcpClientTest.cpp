/*
 * Checks which events the TCP client reports, and in what order, while a scripted lobby plays the
 * server. A test queues packets with QX_sendData, answers through the lobby's link, and runs
 * frames, during which the events reach a Listener that keeps them as short strings. The last two
 * tests need no lobby: one changes the receivers of LobbySocket_QX_Sink in the middle of a
 * delivery, the other pushes packets through a socket pair.
 */
#include <gmock/gmock.h>

#include "ScriptedLobby.h"
#include "foundation/net/CTcpClient_QX_Thread.h"
#include "foundation/net/LobbySocket_QX_Sink.h"
#include "support/EngineTest.h"

using namespace protocol;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Writes each callback down as text. A packet becomes its sub-command and body, so sub-command 7
// with the body a reads "7:a", and an empty body leaves "2:". The main command is not recorded.
struct Listener : TcpCallback {
    bool OnEventTCPSocketLink(bool connected) override { return note(connected ? "link" : "no link"); }
    bool OnEventTCPSocketShut() override { return note("shut"); }
    bool OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) override {
        note(std::to_string(command.wSubCmdID) + ":" + std::string(body.begin(), body.end()));
        return onRead();
    }
    bool note(std::string event) {
        events.push_back(std::move(event));
        return true;
    }

    std::vector<std::string> events;
    // The answer given to the client after a packet has been noted; false makes the client close
    // the connection.
    std::function<bool()> onRead = [] { return true; };
};

class TcpClientTest : public EngineTest {
protected:
    TcpClientTest() { m_client.SetTCPCallback(&m_listener); }

    // What follows the first reply is not awaited by a frame, so this gives the worker real time.
    void runUntilHeard(size_t count) {
        // The limit on frames turns an event that never comes into a failed expectation in the
        // test instead of an endless loop.
        for (int frame = 0; frame < 20'000 && m_listener.events.size() < count; ++frame) {
            runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ScriptedLobby m_lobby;
    Listener m_listener;
    CTcpClient_QX_Thread& m_client = *LobbySocket_QX_Sink::shareTcpClientThread();
};

TEST_F(TcpClientTest, RepliesThatArrivedWholeAreDeliveredBeforeTheShut) {
    m_client.QX_sendData({kMainLobby, 4, {'h', 'i'}});
    EXPECT_EQ(m_lobby.accept(), (Packet{kMainLobby, 4, {'h', 'i'}}));
    m_lobby.link().send({kMainLobby, 7, {'a'}});
    m_lobby.link().send({kMainLobby, 8, {'b'}});
    // The lobby closes before the client has reported anything, so both replies have to outlive
    // the connection that brought them.
    m_lobby.link().close();

    run(3.0 / 60);
    EXPECT_THAT(m_listener.events, ElementsAre("link", "7:a")) << "one event a frame";
    runUntilHeard(4);
    EXPECT_THAT(m_listener.events, ElementsAre("link", "7:a", "8:b", "shut"));
}

TEST_F(TcpClientTest, AHeartbeatIsReturnedAndReachesNobody) {
    m_client.QX_sendData({kMainLobby, 2});
    m_lobby.accept();
    const Packet heartbeat{kMainLink, kSubHeartbeat, {1, 2, 3}};
    m_lobby.link().send(heartbeat);
    // The echo must match in its body too. The listener's list below has no entry for the
    // heartbeat, and the reply sent after it still gets through on the same connection.
    EXPECT_EQ(m_lobby.receive(), heartbeat);

    m_lobby.link().send({kMainLobby, 2, {'t'}});
    run(0.1);
    EXPECT_THAT(m_listener.events, ElementsAre("link", "2:t"));
}

TEST_F(TcpClientTest, TheNextMessageWaitsForTheReplyToTheLast) {
    m_client.QX_sendData({kMainLobby, 2});
    m_client.QX_sendData({kMainLobby, 4});
    for (int connection = 0; connection < 2; ++connection) {
        // Each accept takes a new connection. The second message comes only after the first has
        // its reply, and the "shut" between the two links shows that it does not reuse the old
        // connection.
        const Packet request = m_lobby.accept();
        m_lobby.link().send(request);
    }
    run(0.2);
    EXPECT_THAT(m_listener.events, ElementsAre("link", "2:", "shut", "link", "4:"));
}

TEST_F(TcpClientTest, HostsAreTriedInTurn) {
    Settings::get().lobbyHosts = {"127.0.0.2"};
    m_client.QX_sendData({kMainLobby, 2});
    // The only host refuses, which gives "no link". Message 2 is dropped with that failure: the
    // next packet that the lobby sees is 3.
    runFrame();

    // The two dead hosts ahead of the good one cause no event of their own; "no link" is reported
    // when the whole list has failed.
    Settings::get().lobbyHosts = {"127.0.0.2", "127.0.0.3", "127.0.0.1"};
    m_client.QX_sendData({kMainLobby, 3});
    EXPECT_EQ(m_lobby.accept().subId, 3);
    m_lobby.link().close();
    run(0.1);
    EXPECT_THAT(m_listener.events, ElementsAre("no link", "link", "shut"));
}

TEST_F(TcpClientTest, GarbageOrARefusingCallbackClosesTheConnection) {
    m_client.QX_sendData({kMainLobby, 2});
    m_lobby.accept();
    // Writes to the descriptor itself, past the codec, so the client gets 12 bytes that it cannot
    // read as a packet.
    ASSERT_EQ(write(m_lobby.link().descriptor(), "not a packet", 12), 12);
    run(0.1);

    m_listener.onRead = [] { return false; };
    m_client.QX_sendData({kMainLobby, 2});
    const Packet request = m_lobby.accept();
    m_lobby.link().send(request);
    run(0.1);
    EXPECT_THAT(m_listener.events, ElementsAre("link", "shut", "link", "2:", "shut"));
}

TEST(LobbySocket, ReceiversMayLeaveDuringADelivery) {
    LobbySocket_QX_Sink* sink = LobbySocket_QX_Sink::share();
    Listener leaver, next, removed;
    auto destroyed = std::make_unique<Listener>();
    // The receiver next is added twice but hears each message once. The leaver stands first, so
    // its changes to the list happen while the others are still waiting for their turn.
    for (Listener* receiver : {&leaver, &next, &next, destroyed.get(), &removed}) sink->addRcvLayer(receiver);
    leaver.onRead = [&] {
        sink->removeRcvLayer(&leaver);
        sink->removeRcvLayer(&removed);
        // This receiver goes without a call to removeRcvLayer, and the delivery under way must not
        // touch it afterwards.
        destroyed.reset();
        return true;
    };

    sink->OnEventTCPSocketRead({kMainLobby, 1}, {});
    // Another main command is not passed on to these receivers, so no list holds "2:".
    sink->OnEventTCPSocketRead({kMainLobby + 1, 2}, {});
    sink->OnEventTCPSocketRead({kMainLobby, 3}, {});
    EXPECT_THAT(leaver.events, ElementsAre("1:"));
    EXPECT_THAT(next.events, ElementsAre("1:", "3:"));
    EXPECT_THAT(removed.events, IsEmpty());
}

TEST(PacketSocket, ASendThatWouldBlockWaitsAndLosesNothing) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const int smallBuffer = 2048;
    // A packet of 8000 bytes is larger than this buffer, so send has to wait partway through a
    // packet until the other end has read.
    setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &smallBuffer, sizeof(smallBuffer));
    PacketSocket sender(Descriptor{ends[0]}, PacketCodec::forClient({}, 1));
    PacketSocket receiver(Descriptor{ends[1]}, PacketCodec::forService({}));

    const std::vector<Packet> sent(20, {kMainLobby, 1, Bytes(8000, 'x')});
    // The writer needs a thread of its own: on a single thread, send would wait for a reader that
    // never gets its turn. Its close is what ends the reading loop below.
    std::jthread writer([&] {
        for (const Packet& packet : sent) EXPECT_TRUE(sender.send(packet));
        sender.close();
    });
    std::vector<Packet> received;
    while (receiver.isOpen()) std::ranges::move(receiver.receive(), std::back_inserter(received));
    EXPECT_TRUE(received == sent);
}

}  // namespace
