/*
 * Drives the local services from outside, through HTTP requests, lobby packets over TCP and direct
 * calls on m_services, and checks both the answers and the files left in the data folder. An HTTP
 * answer arrives while the test runs frames, so the helpers of the fixture send a request and then
 * turn frames until it is there. Tests that restart the services in the middle do so to see what
 * was stored rather than what was remembered. Files are tampered with directly to play a damaged
 * disk or another process. Time is moved with skip(), in seconds, except in the two heartbeat
 * tests, which wait in real time.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>

#include <set>
#include <sstream>

#include "Services/core/BookingKey.h"
#include "Services/core/RefusalLog.h"
#include "engine/net/Http.h"
#include "protocol/LobbyCommands.h"
#include "protocol/PacketSocket.h"
#include "support/ServicesTest.h"

using namespace protocol;
using engine::compactJson;
using engine::Files;
using engine::HttpResponse;
using services::BookingKey;
using services::LocalServices;

namespace {

// A failed connect is recorded as a failed expectation and does not end the test; the socket is
// handed on regardless. The descriptor is moved into the PacketSocket, which owns it from then on.
PacketSocket connectTo(uint16_t port) {
    Descriptor link(socket(AF_INET, SOCK_STREAM, 0));
    // The initialisers follow the order of the fields in Linux's sockaddr_in: family, port,
    // address. Port and address must be in network byte order, and the padding that is not named
    // becomes zero.
    const sockaddr_in endpoint{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(link.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof(endpoint)), 0);
    return {std::move(link), PacketCodec::forClient({}, 7)};
}

// Empty when the connection ends first.
std::vector<Packet> awaitPackets(PacketSocket& link) {
    std::vector<Packet> packets;
    // The 20 seconds bound one wait, not the whole loop: bytes that yield no packet yet lead to
    // another wait. poll also returns 1 when the peer hangs up, though only POLLIN is asked for,
    // so receive() runs then too. A time-out or an error of poll ends the loop with nothing.
    pollfd readable{link.descriptor(), POLLIN, 0};
    while (packets.empty() && link.isOpen() && poll(&readable, 1, 20'000) == 1) packets = link.receive();
    return packets;
}

// Text that does not parse becomes a null value, so a bad answer shows as a failed comparison in
// the test and not as an access to an empty optional.
Json::Value jsonOf(const std::string& text) {
    return engine::parseJson(text).value_or(Json::Value());
}

class LocalServicesTest : public ServicesTest {
protected:
    // Without an answer after three frames the test is marked as failed and a default response is
    // returned, so that the caller can still compare its status and body.
    HttpResponse call(const std::string& path, std::optional<std::string> body = {}) {
        std::optional<HttpResponse> response;
        engine::sendHttpRequest({Settings::get().webService + path, body}, [&](const auto& got) { response = got; });
        // The request leaves at the end of a frame and is answered in a later one.
        for (int frame = 0; frame < 3 && !response; ++frame) runFrame();
        EXPECT_TRUE(response) << path;
        return response.value_or(HttpResponse{});
    }

    // As the host in another process would, with the key that it read from the services' data folder.
    HttpResponse callAsHost(const std::string& path, std::string key = "") {
        // The key is read anew for a call that passes none, so the helper keeps working after a
        // restart that replaced the key. A test that wants a refusal passes a key of its own.
        if (key.empty()) key = BookingKey::read(LocalServices::bookingKeyFile(servicesFolder()));
        std::optional<HttpResponse> response;
        engine::HttpRequest request{Settings::get().webService + path, ""};
        request.headers.push_back(std::string(BookingKey::kHeader) + ": " + key);
        engine::sendHttpRequest(request, [&](const auto& got) { response = got; });
        for (int frame = 0; frame < 3 && !response; ++frame) runFrame();
        EXPECT_TRUE(response) << path;
        return response.value_or(HttpResponse{});
    }

    // The query goes into the URL as it stands, so the caller has to percent-encode it. The status
    // is dropped: an exchange that is turned down is recognised by "success":"N" in the body.
    std::string exchange(const std::string& query) {
        return call("/vomupay/servlet/ExchangeQXQXServlet?" + query).body;
    }

    // Asks for a batch over a lobby connection of its own and returns the codes in the reply. A
    // refused batch is answered too, with a count of 0, and so gives an empty list.
    std::vector<std::string> issueCards(const GiftCardRequest& wanted) {
        Packet request{kMainLobby, kSubGiftCardRequest};
        appendValue(request.body, wanted);
        PacketSocket link = connectTo(m_services->tcpPort());
        link.send(request);

        // at(0) throws when no packet came, which fails the test here instead of reading from an
        // empty vector.
        const Packet reply = awaitPackets(link).at(0);
        EXPECT_EQ(reply.subId, kSubGiftCardReply);
        // The reply's body is a 32-bit count followed by that many slots of 32 characters.
        std::vector<std::string> codes(readValue<int32_t>(reply.body).value());
        for (size_t i = 0; i < codes.size(); ++i) {
            // Slot i starts at byte 4 + 32 * i, so the third code is at byte 68. Assigning from
            // data() copies up to the terminating zero, which must therefore lie inside the slot;
            // the array is a temporary, but it lives until the copy is made.
            codes[i] = readValue<std::array<char, 32>>(reply.body, 4 + 32 * i).value().data();
        }
        return codes;
    }
};

TEST_F(LocalServicesTest, APortInUseIsAFailureToStart) {
    // Each start takes one port from the services already running and leaves the other at its
    // default, so the two listeners are tested apart. The ping afterwards shows that the failed
    // starts did not disturb the running services.
    EXPECT_FALSE(LocalServices::start({.dataFolder = servicesFolder(), .tcpPort = m_services->tcpPort()}));
    EXPECT_FALSE(LocalServices::start({.dataFolder = servicesFolder(), .httpPort = m_services->httpPort()}));
    EXPECT_EQ(call("/ping").status, 200);
}

TEST_F(LocalServicesTest, AClientThatIgnoresHeartbeatsIsDropped) {
    // A second set of services beside the fixture's, with a short interval so that the missed
    // heartbeats add up within a second or so.
    const auto hasty =
        LocalServices::start({.dataFolder = servicesFolder(), .heartbeatInterval = std::chrono::milliseconds(200)});
    PacketSocket link = connectTo(hasty->tcpPort());
    link.send({kMainLobby, 999});

    int heartbeats = 0;
    // The limit of 20 ends the loop if the services never drop the connection; the expectation on
    // isOpen() then fails.
    while (link.isOpen() && heartbeats < 20) {
        for (const Packet& packet : awaitPackets(link)) {
            EXPECT_EQ(std::pair(packet.mainId, packet.subId), std::pair(kMainLink, kSubHeartbeat));
            // The count goes up for each heartbeat, but just the first two are sent back. Numbers
            // 3, 4 and 5 stay unanswered, hence at least 5 below.
            if (++heartbeats <= 2) link.send(packet);
        }
    }
    EXPECT_FALSE(link.isOpen());
    EXPECT_GE(heartbeats, 5) << "three more after the last one returned";
}

// Heartbeats returned keep no connection: one that asks nothing is closed at the idle time-out, one that asks stays.
TEST_F(LocalServicesTest, AConnectionThatAsksNothingIsClosedAtTheIdleTimeOut) {
    using namespace std::chrono;
    // Long enough that the asking one, however slowly this thread runs on a loaded machine, asks well within it.
    constexpr milliseconds kIdle(2000);
    const auto services = LocalServices::start(
        {.dataFolder = servicesFolder(), .heartbeatInterval = milliseconds(100), .lobbyIdleTimeout = kIdle});
    PacketSocket idle = connectTo(services->tcpPort()), asking = connectTo(services->tcpPort());
    // As the game does, each asks first; after that one returns heartbeats alone.
    for (PacketSocket* link : {&idle, &asking}) link->send({kMainLobby, 999});
    const auto start = steady_clock::now();
    // The largest value stands for "not closed yet". If the connection never closes it stays, and
    // the upper bound below fails.
    auto closedAfter = milliseconds::max();
    while (steady_clock::now() - start < 3 * kIdle) {
        for (PacketSocket* link : {&idle, &asking}) {
            // Waiting for packets also paces the loop: heartbeats come every 100 ms, so the asking
            // connection asks many times within the 2 seconds allowed. Once a connection is
            // closed, awaitPackets returns at once for it.
            for (const Packet& packet : awaitPackets(*link)) {
                // Heartbeats go back on both connections, so neither is dropped for ignoring them
                // and the idle time-out is the one difference under test. Replies from the lobby
                // are not echoed, since that would count as asking.
                if (packet.mainId == kMainLink) link->send(packet);
            }
        }
        asking.send({kMainLobby, kSubServerTime});
        // Taken the first time the closing is seen; later rounds must not overwrite it.
        if (!idle.isOpen() && closedAfter == milliseconds::max()) {
            closedAfter = duration_cast<milliseconds>(steady_clock::now() - start);
        }
    }
    EXPECT_GE(closedAfter, kIdle);
    EXPECT_LT(closedAfter, 3 * kIdle) << "closed at the time-out, not never";
    EXPECT_TRUE(asking.isOpen());
}

TEST_F(LocalServicesTest, GiftCardsAreDistinctAndStored) {
    // 2'000'000'000 is just below the largest signed 32-bit value, 2'147'483'647, so it must be
    // stored unchanged.
    const auto codes = issueCards({.coins = 2'000'000'000, .gems = 3, .count = 100});
    ASSERT_EQ(codes.size(), 100u);
    const Json::Value cards = serviceState("cards.json");
    // The file is keyed by code, and an object holds a name once. Had two of the 100 codes been
    // equal, the file would have fewer members than the reply has codes.
    EXPECT_THAT(cards.getMemberNames(), testing::UnorderedElementsAreArray(codes));
    EXPECT_EQ(compactJson(cards[codes[0]]), R"({"coins":2000000000,"gems":3})");

    // A card pays through a record of 32-bit amounts.
    for (const GiftCardRequest refused :
         {GiftCardRequest{1, 0, 101}, {0, 0, 1}, {-5, 1, 1}, {1, 0, -1}, {5'000'000'000, 0, 1}}) {
        // Refused in turn: a count above 100, a card worth nothing, negative coins, a negative
        // count, and coins beyond 32 bits.
        EXPECT_TRUE(issueCards(refused).empty());
    }
}

// A flood of batches, as from anyone who can reach the lobby, holds to a rate; a minute later batches come again.
TEST_F(LocalServicesTest, GiftCardsAreIssuedAtABoundedRate) {
    size_t issued = 0;
    // 15 batches of 100 ask for 1500 cards and 1000 are granted. The batches over the rate come
    // back empty or short, so the sizes are summed instead of checked one by one.
    for (int batch = 0; batch < 15; ++batch) issued += issueCards({.coins = 1, .count = 100}).size();
    EXPECT_EQ(issued, 1000u);
    // As many cards are stored as were told to the client, so a batch held back leaves none behind
    // in the file.
    EXPECT_EQ(serviceState("cards.json").size(), 1000u);
    skip(60);
    EXPECT_EQ(issueCards({.coins = 1, .count = 100}).size(), 100u);
}

TEST_F(LocalServicesTest, OnlyBookedOrdersAreConfirmedAlsoAfterARestart) {
    EXPECT_TRUE(bookPaidOrder("A1", 6));
    ASSERT_TRUE(m_services->openOrder("B&2", 30));
    // %26 is the & inside the id. Sent bare it would end the parameter, and the order "B" would be
    // meant instead of "B&2".
    EXPECT_EQ(callAsHost(LocalServices::kBookOrderPath + std::string("?orderid=B%262&price=30")).body, "success");
    EXPECT_FALSE(bookPaidOrder(""));
    startServices();

    // The list holds B&2, an empty entry, C3, A1 and another empty entry after the last comma. C3
    // was never booked and is left out like the empty ones; the rest come in the order asked, not
    // the order booked.
    EXPECT_EQ(call("/vomupay/servlet/RepairOrderQXQX?orderid=A,B%262,,C3,A1,").body, "B&2 30,A1 6");
    EXPECT_EQ(call("/payapp/servlet/FishPayServlet", "{}").body, "18");
}

// The offer bought is booked with its price and told with it, so that a damaged record of the purchase is credited
// as what was paid; an offer at another price, or another than the one opened, is refused.
TEST_F(LocalServicesTest, AnOrderIsBookedAsTheOfferBought) {
    ASSERT_TRUE(m_services->openOrder("P1", 12, "kt004"));
    EXPECT_FALSE(m_services->openOrder("P2", 12, "kt001")) << "kt001 costs 25";
    EXPECT_FALSE(m_services->openOrder("P1", 12, "kt013")) << "opened for another offer";
    EXPECT_FALSE(m_services->bookPaidOrder("P1", 12, "kt013"));
    // Booked without naming an offer, the order keeps the one it was opened with, kt004. P3 below
    // goes the other way: opened without an offer, it takes kt002 from the booking.
    ASSERT_TRUE(m_services->bookPaidOrder("P1", 12));
    ASSERT_TRUE(m_services->openOrder("P3", 6));
    ASSERT_TRUE(m_services->bookPaidOrder("P3", 6, "kt002"));
    startServices();
    EXPECT_EQ(call("/vomupay/servlet/RepairOrderQXQX?orderid=P1,P3,").body, "P1 12 kt004,P3 6 kt002");
}

TEST_F(LocalServicesTest, OnlyTheHostBooksAnOrderThatTheGameAskedToPayAtItsPriceAndOnce) {
    // A purchase that was cancelled: its order was opened and never booked.
    const std::string order = "3F9A1CT1803974400N7";
    ASSERT_TRUE(m_services->openOrder(order, 12));
    const std::string booking = LocalServices::kBookOrderPath + std::string("?orderid=") + order + "&price=";

    testing::internal::CaptureStderr();
    EXPECT_EQ(call(booking + "12", "").status, 403) << "another process, without the key";
    // The log is written by another thread, so it has to be flushed before the captured text is
    // taken, or the line might still be on its way.
    ASSERT_TRUE(services::RefusalLog::instance().flush(std::chrono::seconds(30)));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_THAT(logged, testing::HasSubstr("only the host that took the payment"));
    EXPECT_EQ(std::ranges::count(logged, '\n'), 1) << logged;

    // As long as a real key, so that the contents decide and not the length.
    const std::string wrongKey(64, 'a');
    // Status 0 marks the case sent with the wrong key, which must give 403; the rest carry the
    // right key. A request that fits no order at all gets 400, one that is well formed but
    // contradicts the orders gets 409: a price of 13 is the former, 25 the latter.
    const std::vector<std::pair<std::string, int>> refused{
        {booking + "12", 0},  // With a wrong key.
        {booking + "-2147483648", 400},
        {booking + "2147483647", 400},
        {booking + "13", 400},
        {booking + "12.0", 400},
        {booking + "25", 409},  // An offer's price, but not this order's.
        {LocalServices::kBookOrderPath + std::string("?orderid=3F9A1CT1803974400N8&price=12"), 409},
        {LocalServices::kBookOrderPath + std::string("?orderid=") + std::string(65, 'A') + "&price=12", 400},
        {LocalServices::kBookOrderPath + std::string("?orderid=A,B&price=12"), 400},
    };
    for (const auto& [path, status] : refused) {
        const HttpResponse answer = status == 0 ? callAsHost(path, wrongKey) : callAsHost(path);
        EXPECT_EQ(answer.status, status == 0 ? 403 : status) << path;
        EXPECT_FALSE(answer.body.empty()) << "a refusal says why";
    }
    // None of the refusals may have booked the order on the way, so the list is still empty here.
    EXPECT_EQ(call("/vomupay/servlet/RepairOrderQXQX?orderid=" + order).body, "");

    EXPECT_EQ(callAsHost(booking + "12").status, 200);
    EXPECT_EQ(callAsHost(booking + "12").status, 409) << "a second booking";
    // A booked order cannot be opened again either, which would otherwise allow it to be paid
    // twice.
    EXPECT_EQ(callAsHost(LocalServices::kOpenOrderPath + std::string("?orderid=") + order + "&price=12").status, 409);
    EXPECT_EQ(call("/vomupay/servlet/RepairOrderQXQX?orderid=" + order).body, order + " 12");
    EXPECT_EQ(call("/payapp/servlet/FishPayServlet", "{}").body, "12");
}

TEST_F(LocalServicesTest, TheBookingKeyIsTheOwnersAloneAndLastsAcrossRestarts) {
    const auto file = LocalServices::bookingKeyFile(servicesFolder());
    const std::string key = BookingKey::read(file);
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    startServices();
    EXPECT_EQ(BookingKey::read(file), key);

    // One that others could have read is no secret any more, and neither is a damaged one.
    std::filesystem::permissions(file, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    // A single added permission bit makes the key unreadable for the host, although the contents
    // are intact. The next start then writes a different key.
    EXPECT_EQ(BookingKey::read(file), "");
    startServices();
    const std::string replaced = BookingKey::read(file);
    EXPECT_EQ(replaced.size(), 64u);
    EXPECT_NE(replaced, key);
    // An empty file, one of the right length with characters a key does not have, and a key one
    // character short.
    for (const std::string& damaged : {std::string(), std::string(64, 'z'), key.substr(1)}) {
        Files::writePath(file.string(), damaged);
        // Set back to the owner alone, so that the damaged contents are the one reason left to
        // replace the key.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        startServices();
        EXPECT_EQ(BookingKey::read(file).size(), 64u);
    }
    // A huge file, whose size is no reason to read it.
    stopServices();
    // 3 GiB, computed in uintmax_t because 3 << 30 does not fit an int. The file is extended
    // without writing data, which common file systems store as a hole.
    std::filesystem::resize_file(file, uintmax_t(3) << 30);
    startServices();
    EXPECT_EQ(BookingKey::read(file).size(), 64u);
}

// A link out of the data folder, as the services' own folder or their devices', takes nothing written.
TEST_F(LocalServicesTest, NothingIsWrittenThroughALinkOutOfTheDataFolder) {
    stopServices();
    // servicesFolder() ends in a slash, as the names appended to it elsewhere show, so its
    // parent_path() is the folder itself without the slash. The next parent_path() is the
    // directory above it.
    const std::filesystem::path folder = std::filesystem::path(servicesFolder()).parent_path();
    const std::filesystem::path elsewhere = folder.parent_path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path kept = folder.parent_path() / "services-kept";
    std::filesystem::rename(folder, kept);
    std::filesystem::create_directory_symlink(elsewhere, folder);
    EXPECT_EQ(services::LocalServices::start({.dataFolder = folder}), nullptr);
    // remove() takes away the link and leaves its target, so the real folder can get its name
    // back.
    std::filesystem::remove(folder);
    std::filesystem::rename(kept, folder);

    std::filesystem::remove_all(folder / "devices");
    std::filesystem::create_directory_symlink(elsewhere, folder / "devices");
    // Unlike a linked data folder, a linked devices folder does not stop the start. The report
    // must end up in a real folder in its place, while the link's target stays empty.
    startServices();
    EXPECT_EQ(call("/payapp/servlet/IdfaServlet", R"({"imei":"D","Type":"a","Log":"x"})").body, "success");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_TRUE(serviceState("devices/D.json")["a"].isObject());
}

// A folder of theirs that cannot be made stops them, and the refusal names that folder, not the one above it.
TEST_F(LocalServicesTest, AFolderThatCannotBeMadeIsNamedInTheRefusal) {
    stopServices();
    const std::filesystem::path downloads = std::filesystem::path(servicesFolder()) / "downloads";
    std::filesystem::remove_all(downloads);
    // A plain file under the folder's name makes creating the folder fail.
    ASSERT_TRUE(Files::writePath(downloads.string(), "in the way"));
    std::string refusal;
    EXPECT_EQ(LocalServices::start({.dataFolder = servicesFolder()}, refusal), nullptr);
    EXPECT_THAT(refusal, testing::StartsWith("cannot make " + downloads.string() + ": "));
    EXPECT_EQ(Files::readPath(downloads.string()), "in the way") << "what is in the way is left as it lies";
    std::filesystem::remove(downloads);
    startServices();
    EXPECT_EQ(call("/ping").status, 200);
}

// Whoever made the temporary file, or a link in its place, before the services start learns nothing of the new key;
// and a key that cannot take its name leaves nothing behind.
TEST_F(LocalServicesTest, TheBookingKeyIsWrittenThroughAFileOfItsOwn) {
    stopServices();
    const auto file = LocalServices::bookingKeyFile(servicesFolder());
    const std::string temporary = file.string() + ".tmp", elsewhere = servicesFolder() + "elsewhere";
    std::filesystem::remove(file);
    ASSERT_TRUE(Files::writePath(temporary, ""));
    std::filesystem::permissions(temporary, std::filesystem::perms::all);
    // Opened before the start, the watcher stays tied to this very file, even after its name is
    // removed or given to another.
    const Descriptor watcher(open(temporary.c_str(), O_RDONLY));
    startServices();
    const std::string key = BookingKey::read(file);
    EXPECT_EQ(key.size(), 64u);
    std::array<char, 128> seen{};
    // A read of 0 means the end of an empty file: the key went into a newly created file. Had the
    // existing one been reused, the watcher would get the key's 64 characters here.
    EXPECT_EQ(read(watcher.get(), seen.data(), seen.size()), 0) << "the watcher read the key";

    stopServices();
    std::filesystem::remove(file);
    ASSERT_TRUE(Files::writePath(elsewhere, "theirs"));
    // The earlier start has moved or removed the temporary file, so the name is free;
    // create_symlink would throw otherwise. Writing through the link would overwrite "theirs".
    std::filesystem::create_symlink(elsewhere, temporary);
    startServices();
    EXPECT_EQ(BookingKey::read(file).size(), 64u);
    EXPECT_EQ(Files::readPath(elsewhere), "theirs");

    stopServices();
    std::filesystem::remove(file);
    // A file cannot be renamed onto a directory, so the key can take its name after the directory
    // has been moved to ".bad". The child inside shows that the contents were moved along and not
    // deleted.
    std::filesystem::create_directories(file / "occupied");
    startServices();
    EXPECT_EQ(BookingKey::read(file).size(), 64u) << "the folder in its place set aside";
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad/occupied"));
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(LocalServicesTest, ADamagedFileIsSetAsideAndAFailedWriteIsNoSuccess) {
    // Valid JSON, but not in the form the services keep for an order, so parsing alone does not
    // reveal the damage.
    Files::writePath(servicesFolder() + "orders.json", R"({"A1": 5})");
    startServices();
    EXPECT_EQ(Files::readPath(servicesFolder() + "orders.json.bad"), R"({"A1": 5})");

    // A directory under the log's name cannot be opened for writing, so the booking cannot be
    // stored. It must then report failure and also not be listed from memory.
    std::filesystem::create_directory(servicesFolder() + "orders.json.log");
    EXPECT_FALSE(bookPaidOrder("A1"));
    EXPECT_EQ(call("/vomupay/servlet/RepairOrderQXQX?orderid=A1,").body, "");
}

TEST_F(LocalServicesTest, AnExchangeIsAcceptedOnceAndDeliveredLater) {
    const std::string accepted = R"({"money":25,"orderid":"A","ordertime":"2027-03-01","success":"Y"})";
    EXPECT_EQ(exchange("orderid=A&prizeid=0&Rscore=3000&Rmoney=55&exchangetype=0"), accepted);
    // The same id again, now with a score of 0 that would buy nothing: the answer is the first one
    // repeated, so a client that lost it can ask again without paying twice.
    EXPECT_EQ(exchange("orderid=A&prizeid=0&Rscore=0&Rmoney=25&exchangetype=0"), accepted);
    // One point below the 3000 that was enough above.
    EXPECT_EQ(exchange("orderid=B&prizeid=0&Rscore=2999&exchangetype=0"), R"({"orderid":"B","success":"N"})");
    EXPECT_EQ(exchange("orderid=B&prizeid=8&Rscore=999999&exchangetype=0"), R"({"orderid":"B","success":"N"})");
    EXPECT_THAT(exchange("orderid=C&prizeid=1&Rscore=0&exchangetype=1"), testing::HasSubstr(R"("success":"Y")"));

    EXPECT_EQ(exchange("type=queryorder&orderid=A"), R"({"orderid":"A","status":0})");
    skip(60);
    EXPECT_EQ(exchange("type=queryorder&orderid=A"), R"({"orderid":"A","status":1})");
    // B was refused, so time does not bring it to status 1 as it does A.
    EXPECT_EQ(exchange("type=queryorder&orderid=B"), R"({"orderid":"B","status":0})");
}

TEST_F(LocalServicesTest, ARankReportReplacesTheDaysValueOnItsOwnBoard) {
    // The name is one character in percent-encoded UTF-8, which the stored file must show decoded.
    const std::string report = "/rankQianScore/daysApi1?type=1&strIDFA=DEVICE1&head=102&name=%E9%B1%BC&feat=";
    call(report + "5");
    call(report + "9");
    skip(24 * 3600);
    call(report + "12");
    EXPECT_EQ(call(report + "many").status, 400);

    // The first day holds 9 and not 14: a second report on a day is not added to the first. The
    // refused "many" leaves the second day's 12 untouched.
    EXPECT_EQ(compactJson(serviceState("feat-ranks.json")),
              R"({"DEVICE1":{"days":{"2027-03-01":9,"2027-03-02":12},"head":102,"name":"鱼"}})");
    EXPECT_TRUE(serviceState("medal-ranks.json").isNull());
}

// The board keeps its standings between requests: a report must show in the next one, in its place among the rivals.
TEST_F(LocalServicesTest, TheBoardFollowsEveryReportInItsPlace) {
    const std::string board = "/rankQianScore/daysApi2?type=2&strIDFA=";
    const auto report = [this](const std::string& device, int feat) {
        call("/rankQianScore/daysApi2?type=1&strIDFA=" + device + "&name=" + device + "&feat=" + std::to_string(feat));
    };
    // Gives the rank under which a name is listed, or 0 when it is not in the list.
    const auto listed = [](const Json::Value& answer, const std::string& name) {
        for (const Json::Value& line : answer["week"]) {
            if (line["name"] == name) return line["rank"].asInt();
        }
        return 0;
    };
    skip(12 * 3600);  // The rivals have scores by noon.
    report("A", 5);
    report("B", 1'000'000);
    Json::Value answer = jsonOf(call(board + "A").body);
    EXPECT_EQ(listed(answer, "B"), 1);
    EXPECT_EQ(answer["self"]["feat"], 5);
    const int ownRank = answer["self"]["rank"].asInt();
    // B and at least one rival are ahead of a score of 5, so the later move to rank 2 is a real
    // change of place.
    EXPECT_GT(ownRank, 2);

    report("A", 900'000);
    answer = jsonOf(call(board + "A").body);
    EXPECT_EQ(listed(answer, "B"), 1);
    EXPECT_EQ(listed(answer, "A"), 2);
    EXPECT_EQ(answer["self"]["rank"], 2);
    EXPECT_EQ(answer["self"]["feat"], 900'000);
    // Scores may not rise from one line to the next, and ranks run on without gaps. The loop
    // starts at 1 because it looks back one line; the first rank is covered by B above.
    for (Json::ArrayIndex i = 1; i < answer["week"].size(); ++i) {
        EXPECT_GE(answer["week"][i - 1]["feat"].asInt(), answer["week"][i]["feat"].asInt());
        EXPECT_EQ(answer["week"][i]["rank"].asInt(), static_cast<int>(i) + 1);
    }

    // Below every rival, a device is counted after all of them; one that never reported has no place.
    report("A", 1);
    answer = jsonOf(call(board + "A").body);
    // A's own line, if listed, has a score of 1 and is not counted. The list may be shorter than
    // the field, so the count is a lower bound for the rank.
    const int rivals = std::ranges::count_if(answer["week"], [](const Json::Value& line) { return line["feat"] > 1; });
    EXPECT_GT(answer["self"]["rank"].asInt(), rivals);
    EXPECT_EQ(jsonOf(call(board + "NOBODY").body)["self"]["rank"], 0);
}

// Reports of a device are kept in its own file, each bounded, of a bounded number of kinds.
TEST_F(LocalServicesTest, ADevicesReportsAreBoundedAndStoredApart) {
    // The parts are pasted in without escaping, so ids and types passed here must hold no quotes
    // or backslashes.
    const auto reportOf = [](const std::string& device, const std::string& type, size_t size) {
        return R"({"imei":")" + device + R"(","Type":")" + type + R"(","Log":")" + std::string(size, 'x') + "\"}";
    };
    EXPECT_EQ(call("/payapp/servlet/IdfaServlet", reportOf("D/../x", "a", 10)).body, "success");
    // Slashes and dots of the id are escaped in the file name, so an id with ".." in it names a
    // file inside the devices folder.
    EXPECT_TRUE(serviceState("devices/D%2F%2E%2E%2Fx.json")["a"].isObject());
    EXPECT_EQ(call("/payapp/servlet/IdfaServlet", reportOf("D", "big", 70 << 10)).status, 400);

    int kept = 0;
    // Each pass uses a new kind, "0", "1" and so on, until one is refused; 40 merely ends the loop
    // if there is no limit. The oversized "big" report was refused and takes up none of the 32
    // places.
    while (kept < 40 && call("/payapp/servlet/IdfaServlet", reportOf("D", std::to_string(kept), 10)).status == 200) {
        ++kept;
    }
    EXPECT_EQ(kept, 32);
    EXPECT_EQ(call("/payapp/servlet/IdfaServlet", reportOf("D", "0", 20)).body, "success") << "a kind it has";
    // 4 * 60 KiB is 240 KiB, and a fifth makes 300 KiB. A report of 60 KiB is accepted by itself,
    // so it is the total that is refused.
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(call("/payapp/servlet/IdfaServlet", reportOf("E", std::to_string(type), 60 << 10)).status,
                  type < 4 ? 200 : 400)
            << "four of 60 KiB fit in what a device keeps, five do not";
    }

    // Reports kept in the one file of before are moved, each to its device's file.
    stopServices();
    ASSERT_TRUE(Files::writePath(servicesFolder() + "devices.json", R"({"OLD":{"holdings":{"imei":"OLD"}}})"));
    startServices();
    EXPECT_EQ(compactJson(serviceState("devices/OLD.json")), R"({"holdings":{"imei":"OLD"}})");
    EXPECT_FALSE(std::filesystem::exists(servicesFolder() + "devices.json"));
}

TEST_F(LocalServicesTest, WhatTheGameNeverSendsIsRefusedWithItsReason) {
    const std::string longId(65, 'D'), longName(65, 'x');
    std::string usage = "[";
    // The 1001 entries are well formed, so it is their number that is refused.
    for (int i = 0; i < 1001; ++i) usage += std::string(i ? "," : "") + R"({"iType":1,"iCount":1,"iScore":1})";
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"/rankQianScore/daysApi1?type=1&strIDFA=" + longId + "&feat=5", {}},
        {"/rankQianScore/daysApi1?type=1&strIDFA=D&feat=-5", {}},
        {"/rankQianScore/daysApi1?type=1&strIDFA=D&feat=5&name=" + longName, {}},
        {"/rankQianScore/daysApi2?type=1&strIDFA=D&feat=5&head=100000", {}},
        {"/rankQianScore/daysApi2?type=3&strIDFA=D", {}},
        {"/rankQianScore/daysApi2?type=2&strIDFA=", {}},
        {"/fishPool/api?type=insertData&userId=D&poolId=9&ticketNum=1", {}},
        {"/fishPool/api?type=insertData&userId=D&poolId=1&ticketNum=4", {}},
        {"/fishPool/api?type=insertData&userId=D&poolId=1&ticketNum=1&nickName=" + longName, {}},
        {"/fishPool/api?type=rank&userId=" + longId, {}},
        {"/vomupay/servlet/ExchangeQXQXServlet?orderid=" + longId + "&prizeid=0&Rscore=3000", {}},
        {"/vomupay/servlet/ExchangeQXQXServlet?orderid=E&prizeid=0&Rscore=-1", {}},
        {"/vomupay/servlet/ExchangeQXQXServlet?orderid=E&prizeid=0&Rscore=3000&constel=" + longName, {}},
        {"/vomupay/servlet/ExchangeQXQXServlet?type=queryorder&orderid=" + longId, {}},
        {"/vomupay/servlet/RepairOrderQXQX?orderid=" + std::string(5000, 'A'), {}},
        {"/version/queryMaxVersion?channelId=many", {}},
        {"/cards/servlet/GifiCardServlet", R"({"code": ")" + std::string(32, 'A') + R"(", "imei": "D"})"},
        {"/cards/servlet/GifiCardServlet", R"({"code": "A", "imei": ")" + longId + R"("})"},
        {"/cards/servlet/GifiCardServlet", R"({"code": 5})"},
        {"/vomupay/servlet/FunWinLoseServlet", R"([{"iType": -1, "iCount": 1, "iScore": 1}])"},
        {"/vomupay/servlet/FunWinLoseServlet", R"([{"iType": 1, "iCount": -1, "iScore": 1}])"},
        {"/vomupay/servlet/FunWinLoseServlet", usage + "]"},
        {"/payapp/servlet/IdfaServlet", R"({"imei": ")" + longId + R"("})"},
        {"/payapp/servlet/IdfaServlet", R"({"imei": "D", "Type": ")" + longName + R"("})"},
    };
    testing::internal::CaptureStderr();
    std::set<std::string> refusals;
    for (const auto& [path, body] : cases) {
        const HttpResponse answer = call(path, body);
        EXPECT_EQ(answer.status, 400) << path.substr(0, 80);
        EXPECT_FALSE(answer.body.empty()) << path.substr(0, 80);
        // The expected log line names the path without its query. Cases with the same path and the
        // same reason fall together in the set, just as the log writes a repeated refusal once.
        refusals.insert("services: refused " + path.substr(0, path.find('?')) + ": " + answer.body);
    }
    // Each refusal is written once, and one that repeats is not written again.
    ASSERT_TRUE(services::RefusalLog::instance().flush(std::chrono::seconds(30)));
    std::istringstream logged(testing::internal::GetCapturedStderr());
    std::multiset<std::string> lines;
    for (std::string line; std::getline(logged, line);) lines.insert(line);
    // Compared as multisets so that a line logged twice counts as a difference; a set would hide
    // it.
    EXPECT_EQ(lines, std::multiset(refusals.begin(), refusals.end()));
    EXPECT_EQ(serviceState("feat-ranks.json"), Json::Value());
    EXPECT_EQ(serviceState("exchanges.json"), Json::Value());
}

TEST_F(LocalServicesTest, BadRequestsAreRefusedAndLongReportsAreNot) {
    // Makes sure that there is an orders file to find, so that the 404 below does not merely mean
    // that it is absent.
    ASSERT_TRUE(bookPaidOrder("secret"));
    for (const char* path : {"/reef2OnlineQX/..%2Forders.json", "/reef2OnlineQX/..%2Fbooking.key",
                             "/reef2OnlineQX/%2E%2E", "/reef2OnlineQX/", "/nothing"}) {
        EXPECT_EQ(call(path).status, 404) << path;
    }
    // Cut-off JSON, JSON of the wrong shape, and 5000 open brackets, whose nesting must end in a
    // refusal and not exhaust the parser's stack.
    for (const std::string& body : {std::string("{"), std::string("[1]"), std::string(5000, '[')}) {
        EXPECT_EQ(call("/vomupay/servlet/FunWinLoseServlet", body).status, 400);
        EXPECT_EQ(call("/payapp/servlet/IdfaServlet", body).status, 400);
    }
    EXPECT_EQ(call("/payapp/servlet/IdfaServlet", R"({"imei":"D","Log":")" + std::string(50'000, 'x') + "\"}").body,
              "success");
}

}  // namespace
