// Clients that stall, trickle or crowd the services on loopback: nobody else waits for them.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>

#include <chrono>

#include "Services/core/HttpServer.h"
#include "protocol/LobbyCommands.h"
#include "protocol/PacketSocket.h"
#include "support/ServicesTest.h"

using namespace protocol;
using services::HttpServer;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

Descriptor connectTo(uint16_t port) {
    Descriptor link(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in endpoint{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(link.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof(endpoint)), 0);
    return link;
}

void sendText(const Descriptor& link, std::string_view text) {
    ASSERT_EQ(send(link.get(), text.data(), text.size(), MSG_NOSIGNAL), std::ssize(text));
}

// All that comes until the service closes the connection, or what came within the patience.
std::string answerOn(const Descriptor& link, milliseconds patience = milliseconds(10'000)) {
    std::string answer;
    const auto until = steady_clock::now() + patience;
    std::array<char, 4096> buffer;
    while (steady_clock::now() < until) {
        pollfd readable{link.get(), POLLIN, 0};
        const auto left = std::chrono::ceil<milliseconds>(until - steady_clock::now()).count();
        if (poll(&readable, 1, std::max<int>(0, left)) != 1) break;
        const ssize_t count = recv(link.get(), buffer.data(), buffer.size(), 0);
        if (count <= 0) break;
        answer.append(buffer.data(), count);
    }
    return answer;
}

constexpr std::string_view kPing = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class SlowClientsTest : public ServicesTest {
protected:
    uint16_t httpPort() const { return m_services->httpPort(); }

    // How long a whole ping takes to be answered, and whether it was.
    std::pair<milliseconds, bool> timePing() {
        const auto start = steady_clock::now();
        const Descriptor link = connectTo(httpPort());
        sendText(link, kPing);
        const std::string answer = answerOn(link);
        return {std::chrono::duration_cast<milliseconds>(steady_clock::now() - start),
                answer.starts_with("HTTP/1.1 200") && answer.ends_with("\r\n\r\nok")};
    }
};

TEST_F(SlowClientsTest, StalledClientsDelayNobodyAndAreCutOffAtTheDeadline) {
    // Six that stop in the middle of their headers, and six that connect and say nothing.
    std::vector<Descriptor> stalled;
    for (int i = 0; i < 6; ++i) {
        stalled.push_back(connectTo(httpPort()));
        sendText(stalled.back(), "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        stalled.push_back(connectTo(httpPort()));
    }
    // And one that trickles a byte at a time, as if it would never end.
    const Descriptor trickling = connectTo(httpPort());
    sendText(trickling, "POST /ping HTTP/1.1\r\n");

    const auto start = steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        const auto [took, answered] = timePing();
        EXPECT_TRUE(answered);
        EXPECT_LT(took, milliseconds(100));
    }
    std::string trickled;
    while (steady_clock::now() - start < HttpServer::kRequestDeadline + milliseconds(1000)) {
        if (send(trickling.get(), "X", 1, MSG_NOSIGNAL) != 1) break;
        std::this_thread::sleep_for(milliseconds(200));
    }
    const std::string cutOff = answerOn(trickling, milliseconds(2000));
    EXPECT_THAT(cutOff, testing::StartsWith("HTTP/1.1 408"));
    EXPECT_LT(steady_clock::now() - start, HttpServer::kRequestDeadline + milliseconds(2000));
    for (const Descriptor& link : stalled)
        EXPECT_THAT(answerOn(link, milliseconds(1000)), testing::StartsWith("HTTP/1.1 408"));
}

TEST_F(SlowClientsTest, SixtyFourConnectionsAtOnceAllGetTheirAnswers) {
    for (int round = 0; round < 3; ++round) {
        std::vector<Descriptor> links;
        for (int i = 0; i < 64; ++i) links.push_back(connectTo(httpPort()));
        for (const Descriptor& link : links) sendText(link, kPing);
        int answered = 0;
        for (const Descriptor& link : links) answered += answerOn(link).ends_with("\r\n\r\nok");
        EXPECT_EQ(answered, 64);
    }
}

TEST_F(SlowClientsTest, OversizedAndMalformedRequestsAreRefusedWithAReason) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"GET /ping HTTP/1.1\r\nX-Long: " + std::string(20'000, 'x') + "\r\n\r\n", "HTTP/1.1 431"},
        {"POST /ping HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n", "HTTP/1.1 413"},
        {"POST /ping HTTP/1.1\r\nContent-Length: many\r\n\r\n", "HTTP/1.1 400"},
        {"POST /ping HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
        {"DELETE /ping HTTP/1.1\r\n\r\n", "HTTP/1.1 405"},
        {"nonsense\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& [request, status] : cases) {
        const Descriptor link = connectTo(httpPort());
        sendText(link, request);
        EXPECT_THAT(answerOn(link), testing::StartsWith(status)) << request.substr(0, 40);
    }
    EXPECT_TRUE(timePing().second);
}

TEST_F(SlowClientsTest, TheLobbyAnswersWhileOthersStallMidPacket) {
    std::vector<Descriptor> stalled;
    for (int i = 0; i < 6; ++i) {
        stalled.push_back(connectTo(m_services->tcpPort()));
        sendText(stalled.back(), "\x66\x00\x20");
    }
    PacketSocket link(connectTo(m_services->tcpPort()), PacketCodec::forClient({}, 7));
    const auto start = steady_clock::now();
    link.send({kMainLobby, kSubServerTime});
    std::vector<Packet> replies;
    pollfd readable{link.descriptor(), POLLIN, 0};
    while (replies.empty() && link.isOpen() && poll(&readable, 1, 1000) == 1) replies = link.receive();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].subId, kSubServerTime);
    EXPECT_LT(steady_clock::now() - start, milliseconds(100));
}

}  // namespace
