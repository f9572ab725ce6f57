// Clients that stall, trickle or crowd the services on loopback: nobody else waits for them.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <thread>

#include "Services/core/BookingKey.h"
#include "Services/core/HttpServer.h"
#include "protocol/LobbyCommands.h"
#include "protocol/PacketSocket.h"
#include "support/ServicesTest.h"

using namespace protocol;
using services::BookingKey;
using services::HttpServer;
using services::LocalServices;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

// A receive buffer this small fills at once for a client that does not read.
constexpr int kSmallBuffer = 4096;

Descriptor connectTo(uint16_t port, int receiveBuffer = 0) {
    Descriptor link(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (receiveBuffer > 0) setsockopt(link.get(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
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

    // How long the lobby takes to tell the time, and whether it did within a generous patience.
    std::pair<milliseconds, bool> timeLobbyTime() {
        const auto start = steady_clock::now();
        PacketSocket link(connectTo(m_services->tcpPort()), PacketCodec::forClient({}, 7));
        link.send({kMainLobby, kSubServerTime});
        std::vector<Packet> replies;
        pollfd readable{link.descriptor(), POLLIN, 0};
        while (replies.empty() && link.isOpen() && poll(&readable, 1, 10'000) == 1) replies = link.receive();
        return {std::chrono::duration_cast<milliseconds>(steady_clock::now() - start),
                replies.size() == 1 && replies[0].subId == kSubServerTime};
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

    // Answered before the stalled ones are cut off, so not because they were: how soon is for tools/services-load.
    const auto start = steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        const auto [took, answered] = timePing();
        EXPECT_TRUE(answered);
        EXPECT_LT(took, HttpServer::kRequestDeadline);
    }
    std::string trickled;
    while (steady_clock::now() - start < HttpServer::kRequestDeadline + milliseconds(1000)) {
        if (send(trickling.get(), "X", 1, MSG_NOSIGNAL) != 1) break;
        std::this_thread::sleep_for(milliseconds(200));
    }
    const std::string cutOff = answerOn(trickling);
    EXPECT_THAT(cutOff, testing::StartsWith("HTTP/1.1 408"));
    EXPECT_LT(steady_clock::now() - start, 3 * HttpServer::kRequestDeadline) << "cut off at its deadline, not never";
    for (const Descriptor& link : stalled) EXPECT_THAT(answerOn(link), testing::StartsWith("HTTP/1.1 408"));
}

// A service whose handler is held answers nothing until it is let go, and every other service answers meanwhile,
// however many of the held one's requests wait.
TEST(SlowServiceTest, AHeldServiceHoldsOnlyItsOwnRequests) {
    services::Routes routes;
    std::mutex mutex;
    std::condition_variable released;
    bool letGo = false;
    routes.beginService();
    routes.get("/slow", [&](const services::Request&) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return letGo; });
        return services::Reply::text("late");
    });
    routes.beginService();
    routes.get("/ping", [](const services::Request&) { return services::Reply::text("ok"); });
    HttpServer server(routes);
    ASSERT_TRUE(server.start("127.0.0.1", 0));

    std::vector<Descriptor> held;
    for (int i = 0; i < 16; ++i) {
        held.push_back(connectTo(server.port()));
        sendText(held.back(), "GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    for (int i = 0; i < 8; ++i) {
        const Descriptor ping = connectTo(server.port());
        sendText(ping, kPing);
        EXPECT_THAT(answerOn(ping), testing::EndsWith("\r\n\r\nok")) << "while the slow service is held";
    }
    {
        const std::lock_guard lock(mutex);
        letGo = true;
    }
    released.notify_all();
    for (const Descriptor& link : held) EXPECT_THAT(answerOn(link), testing::EndsWith("\r\n\r\nlate"));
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

TEST_F(SlowClientsTest, OversizedMalformedAndAmbiguousRequestsAreRefusedWithAReason) {
    const std::string open = "POST /vomupay/sandbox/OpenOrder?orderid=A&price=6 HTTP/1.1\r\n";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"GET /ping HTTP/1.1\r\nX-Long: " + std::string(20'000, 'x') + "\r\n\r\n", "HTTP/1.1 431"},
        {"POST /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2000000\r\n\r\n", "HTTP/1.1 413"},
        {"POST /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
        {"POST /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 411"},
        {"GET /ping HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"GET /ping HTTP/1.1\nHost: 127.0.0.1\n\n", "HTTP/1.1 400"},
        {"GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Early: 1\n", "HTTP/1.1 400"},
        {"DELETE /ping HTTP/1.1\r\n\r\n", "HTTP/1.1 405"},
        {"GET /ping HTTP/9.9\r\n\r\n", "HTTP/1.1 505"},
        // What one reader takes one way and another the other is refused.
        {"POST /ping HTTP/1.1\r\nContent-Length: many\r\n\r\n", "HTTP/1.1 400"},
        {"POST /ping HTTP/1.1\r\nContent-Length: +2\r\n\r\nok", "HTTP/1.1 400"},
        {"POST /ping HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 2\r\n\r\nok", "HTTP/1.1 400"},
        {"POST /ping HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nok", "HTTP/1.1 400"},
        {"GET /ping HTTP/1.1\r\nHost : 127.0.0.1\r\n\r\n", "HTTP/1.1 400"},
        {open + "X-Booking-Key:\r\n " + BookingKey::read(LocalServices::bookingKeyFile(servicesFolder())) + "\r\n\r\n",
         "HTTP/1.1 400"},
        {"GET /reef2OnlineQX/ScoreConfig.ini%00.png HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"GET /ping?a=%00 HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"GET /ping\r\n\r\n", "HTTP/1.1 400"},
        {"GET  /ping HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"nonsense\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& [request, status] : cases) {
        const Descriptor link = connectTo(httpPort());
        sendText(link, request);
        EXPECT_THAT(answerOn(link), testing::StartsWith(status)) << request.substr(0, 60);
    }
    EXPECT_TRUE(serviceState("opened-orders.json").isNull()) << "the folded key opened no order";
    EXPECT_TRUE(timePing().second);
}

TEST_F(SlowClientsTest, HeadAnswersWithoutABodyAndStoresNothing) {
    const Descriptor ping = connectTo(httpPort());
    sendText(ping, "HEAD /ping HTTP/1.0\r\n\r\n");
    EXPECT_THAT(answerOn(ping), testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith("\r\n\r\n")));

    for (const char* path : {"/rankQianScore/daysApi1?type=1&strIDFA=D&feat=5",
                             "/vomupay/servlet/ExchangeQXQXServlet?orderid=E&prizeid=0&Rscore=3000",
                             "/fishPool/api?type=insertData&userId=D&poolId=1&ticketNum=1"}) {
        const Descriptor link = connectTo(httpPort());
        sendText(link, "HEAD " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_THAT(answerOn(link), testing::StartsWith("HTTP/1.1 405")) << path;
    }
    for (const char* name : {"feat-ranks.json", "exchanges.json", "fish-ponds.json"}) {
        EXPECT_TRUE(serviceState(name).isNull()) << name;
    }
}

// More stalled clients than there are places, on both servers: the stalled make room, and pings still come through.
TEST_F(SlowClientsTest, ACrowdOfStalledClientsKeepsNobodyOut) {
    constexpr size_t kStalled = HttpServer::kMostConnections + 100;
    std::vector<Descriptor> stalled;
    for (size_t i = 0; i < kStalled; ++i) {
        stalled.push_back(connectTo(httpPort()));
        if (i % 2 == 0) sendText(stalled.back(), "GET /ping HTTP/1.1\r\nX-Slow: ");
        stalled.push_back(connectTo(m_services->tcpPort()));
    }
    // Each answered well before any of them is cut off; how soon is for tools/services-load.
    for (int i = 0; i < 20; ++i) {
        const auto [took, answered] = timePing();
        EXPECT_TRUE(answered);
        EXPECT_LT(took, HttpServer::kRequestDeadline);
        const auto [lobbyTook, time] = timeLobbyTime();
        EXPECT_TRUE(time);
        EXPECT_LT(lobbyTook, HttpServer::kRequestDeadline);
    }
}

// Four that ask for a large download and four that ask the lobby again and again, and none of them reads.
TEST_F(SlowClientsTest, ClientsThatNeverReadDelayNobody) {
    ASSERT_TRUE(engine::Files::writePath(servicesFolder() + "downloads/large.bin", std::string(4 << 20, 'x')));
    std::vector<Descriptor> deaf;
    for (int i = 0; i < 4; ++i) {
        deaf.push_back(connectTo(httpPort(), kSmallBuffer));
        sendText(deaf.back(), "GET /reef2OnlineQX/large.bin HTTP/1.0\r\n\r\n");

        PacketSocket lobby(connectTo(m_services->tcpPort(), kSmallBuffer), PacketCodec::forClient({}, 7));
        for (int request = 0; request < 20'000 && lobby.isOpen(); ++request) lobby.send({kMainLobby, kSubServerTime});
        deaf.push_back(Descriptor(dup(lobby.descriptor())));
    }
    // Answered, and not by waiting out a deaf one's deadline: a ping that waited for a worker that long is refused.
    for (int i = 0; i < 20; ++i) {
        const auto [took, answered] = timePing();
        EXPECT_TRUE(answered);
        EXPECT_LT(took, HttpServer::kQueueDeadline);
        const auto [lobbyTook, time] = timeLobbyTime();
        EXPECT_TRUE(time);
        EXPECT_LT(lobbyTook, HttpServer::kQueueDeadline);
    }

    // What waited for them is no longer counted once they are gone: more than all that may wait, read one by one.
    deaf.clear();
    for (int i = 0; i < 20; ++i) {
        const Descriptor link = connectTo(httpPort());
        sendText(link, "GET /reef2OnlineQX/large.bin HTTP/1.0\r\n\r\n");
        EXPECT_THAT(answerOn(link), testing::StartsWith("HTTP/1.1 200")) << i;
    }
}

// At the limit of open files, as on a desktop that the game shares, the services neither spin nor stay deaf.
TEST_F(SlowClientsTest, OutOfDescriptorsTheServicesRestAndAnswerSoonAfterSomeFree) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<Descriptor> held;
    for (int i = 0; i < 60; ++i) held.emplace_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    rlimit lowered = limit;
    lowered.rlim_cur = open + 8;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    for (size_t i = 0; i < held.size(); ++i) {
        const sockaddr_in endpoint{
            AF_INET, htons(i % 2 ? httpPort() : m_services->tcpPort()), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(held[i].get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof(endpoint)), 0);
    }

    const auto cpuTime = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return milliseconds(usage.ru_utime.tv_sec * 1000 + usage.ru_utime.tv_usec / 1000 +
                            usage.ru_stime.tv_sec * 1000 + usage.ru_stime.tv_usec / 1000);
    };
    std::this_thread::sleep_for(milliseconds(100));
    const milliseconds before = cpuTime();
    std::this_thread::sleep_for(milliseconds(1000));
    // A spinning thread would take the whole second; a loaded machine only gives less.
    EXPECT_LT(cpuTime() - before, milliseconds(300)) << "the services spin";

    held.clear();
    const auto freed = steady_clock::now();
    bool answered = false, told = false;
    while (!(answered && told) && steady_clock::now() - freed < milliseconds(10'000)) {
        answered = answered || timePing().second;
        told = told || timeLobbyTime().second;
    }
    EXPECT_TRUE(answered && told) << "within 10 s of descriptors freeing";
    setrlimit(RLIMIT_NOFILE, &limit);
}

TEST_F(SlowClientsTest, TheLobbyAnswersWhileOthersStallMidPacket) {
    std::vector<Descriptor> stalled;
    for (int i = 0; i < 6; ++i) {
        stalled.push_back(connectTo(m_services->tcpPort()));
        sendText(stalled.back(), "\x66\x00\x20");
    }
    PacketSocket link(connectTo(m_services->tcpPort()), PacketCodec::forClient({}, 7));
    link.send({kMainLobby, kSubServerTime});
    std::vector<Packet> replies;
    pollfd readable{link.descriptor(), POLLIN, 0};
    // Half the time after which the stalled ones are closed: an answer that waited for them would come later.
    const auto patience = std::chrono::duration_cast<milliseconds>(LocalServices::Options().lobbyIdleTimeout / 2);
    while (replies.empty() && link.isOpen() && poll(&readable, 1, int(patience.count())) == 1) replies = link.receive();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].subId, kSubServerTime);
}

}  // namespace
