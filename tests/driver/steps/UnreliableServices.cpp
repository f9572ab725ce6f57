// Services that misbehave: the real local services behind a relay on loopback that, when told, hangs, answers
// rubbish, mangles the real answers or drops every connection. `given unreliable services` puts it in place;
// `services honest|hang|rubbish|mangle|gone` changes its manner at any moment.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <span>
#include <thread>

#include "Services/LocalServices.h"
#include "driver/Driver.h"
#include "engine/storage/Files.h"
#include "protocol/Descriptor.h"

using protocol::Descriptor;

namespace {

// Honest and Mangle pass traffic on to the real services. Hang, Rubbish and Gone deal with the
// client alone and never connect to them.
enum class Manner { Honest, Hang, Rubbish, Mangle, Gone };

const std::map<std::string, Manner> kManners{{"honest", Manner::Honest},
                                             {"hang", Manner::Hang},
                                             {"rubbish", Manner::Rubbish},
                                             {"mangle", Manner::Mangle},
                                             {"gone", Manner::Gone}};

// How long one wait for a client's data lasts when hanging, and how long a rubbish answer holds
// back for the request.
constexpr int kIdleMs = 200;

// Port 0 lets the system choose a free port, and `getsockname` then tells which it was. The caller
// gets it through `port`, in host byte order.
Descriptor listenOnLoopback(uint16_t& port) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    require(bind(socket.get(), reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(socket.get(), 64) == 0 &&
                getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &size) == 0,
            "cannot listen on loopback");
    port = ntohs(address.sin_port);
    return socket;
}

// Gives back an empty descriptor when nothing answers, which `relay` takes as a reason to drop the
// client.
Descriptor connectToLoopback(uint16_t port) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return Descriptor();
    return socket;
}

// `send` may take just part of the data: of 10000 bytes with 6000 taken, the next round offers the
// remaining 4000. `MSG_NOSIGNAL` turns a closed peer into an error return, where a signal would
// otherwise end the process.
bool sendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// What came within the wait; empty once the peer has gone.
std::optional<std::string> receive(int socket, int waitMs) {
    pollfd watched{socket, POLLIN, 0};
    // An empty string means that nothing came in time, which is different from the empty optional
    // for a peer that has gone.
    if (poll(&watched, 1, waitMs) <= 0) return std::string();
    char block[1 << 14];
    const ssize_t count = recv(socket, block, sizeof block, 0);
    // `recv` returns 0 once the peer has closed its side.
    if (count <= 0) return std::nullopt;
    return std::string(block, static_cast<size_t>(count));
}

// Each of the two listeners has a thread and so has each connection. All are detached and use
// `this`, so a relay must never be destroyed once it is built. They share the manner, which is
// atomic, and the random generator, which is guarded by the mutex.
class Relay {
public:
    // The services start first because their ports are what the two listeners forward to. The seed
    // fixes the sequence of random numbers, though which connection draws which depends on the
    // timing of the threads.
    explicit Relay(long seed) : m_luck(static_cast<std::mt19937::result_type>(seed)) {
        m_services = services::LocalServices::start(
            {.dataFolder = engine::Files::writableFolder() + "services", .now = engine::Clock::now});
        require(m_services != nullptr, "cannot start the local services");
        listen(m_services->tcpPort(), m_tcpPort, false);
        listen(m_services->httpPort(), m_httpPort, true);
    }

    // Loopback address, then the relay's TCP port, then its HTTP port; the ports of the real
    // services are not given out.
    std::string address() const { return "127.0.0.1:" + std::to_string(m_tcpPort) + ":" + std::to_string(m_httpPort); }
    void setManner(Manner manner) { m_manner = manner; }

private:
    void listen(uint16_t upstream, uint16_t& port, bool speaksHttp) {
        // The capture opens the listener on the calling thread, before the new one starts. So
        // `port` is filled when this returns, and a failure to listen reaches the caller.
        std::thread([this, upstream, speaksHttp, listener = listenOnLoopback(port)] {
            for (;;) {
                Descriptor client(accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
                if (!client) continue;
                // The descriptor moves into the connection's thread, and the connection closes
                // when `serve` returns.
                std::thread(&Relay::serve, this, std::move(client), upstream, speaksHttp).detach();
            }
        }).detach();
    }

    void serve(Descriptor client, uint16_t upstream, bool speaksHttp) {
        // The manner is chosen once, when the connection starts; a later change acts on new
        // connections. Within `relay` it is read again for each answer, so mangling can be
        // switched on or off midway.
        switch (m_manner.load()) {
            case Manner::Gone: return;
            case Manner::Hang:
                // The optional is tested for being there, not for holding text, so a silent client
                // keeps the loop going and one that leaves ends it.
                while (receive(client.get(), kIdleMs)) {
                }
                return;
            case Manner::Rubbish: return answerRubbish(client.get(), speaksHttp);
            case Manner::Honest:
            case Manner::Mangle: return relay(client.get(), connectToLoopback(upstream));
        }
    }

    // Both ways until either end goes; mangled answers have bytes changed at random.
    void relay(int client, const Descriptor& server) {
        if (!server) return;
        for (;;) {
            // The client is entry 0 and the server entry 1, so `1 - from` is always the opposite
            // end.
            std::array<pollfd, 2> watched{{{client, POLLIN, 0}, {server.get(), POLLIN, 0}}};
            if (poll(watched.data(), watched.size(), -1) < 0) return;
            for (size_t from = 0; from < watched.size(); ++from) {
                // `poll` reports hang-ups and errors here even though just input was asked for,
                // and `receive` then finds out that the peer has gone.
                if (!watched[from].revents) continue;
                auto data = receive(watched[from].fd, 0);
                if (!data) return;
                // Requests from the client arrive at the services unchanged; just the answers are
                // spoilt.
                if (from == 1 && m_manner == Manner::Mangle) mangle(*data);
                if (!sendAll(watched[1 - from].fd, *data)) return;
            }
        }
    }

    // Overwrites one to four bytes and keeps the length. The same place can be drawn twice, or a
    // byte replaced by its equal, so fewer may really differ.
    void mangle(std::string& data) {
        const std::lock_guard lock(m_mutex);
        for (size_t count = std::uniform_int_distribution<size_t>(1, 4)(m_luck); count > 0 && !data.empty(); --count) {
            data[std::uniform_int_distribution<size_t>(0, data.size() - 1)(m_luck)] = static_cast<char>(m_luck());
        }
    }

    // Draws from `m_luck` without locking, so the caller has to hold `m_mutex`. Locking here as
    // well would block, since a `std::mutex` cannot be taken twice by one thread.
    std::string randomBytes(size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) byte = static_cast<char>(m_luck());
        return bytes;
    }

    void answerRubbish(int client, bool speaksHttp) {
        // Gives the request a moment to arrive. The result is not looked at, so a client that
        // sends nothing gets its rubbish too.
        receive(client, kIdleMs);
        // Taken after the wait, so that one slow client does not hold up the others.
        const std::lock_guard lock(m_mutex);
        // States the true length of the body, so a client reads the answer to its end and has to
        // cope with the contents: `null` goes out with a length of 4.
        const auto ok = [](const std::string& body) {
            return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        };
        const std::array httpAnswers{
            randomBytes(std::uniform_int_distribution<size_t>(1, 4096)(m_luck)),
            ok(randomBytes(std::uniform_int_distribution<size_t>(0, 2048)(m_luck))),
            ok("{\"code\":"),
            ok("null"),
            ok("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["),
            ok("{\"code\":\"x\",\"data\":{\"list\":7,\"score\":\"-1e400\",\"time\":[],\"version\":{}}}"),
            ok("{\"status\":1,\"data\":[{\"id\":-1,\"score\":99999999999999999999,\"name\":null}]}"),
            std::string("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"),
            std::string("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{\"code\":0,"),
        };
        // A packet's marker, check code and size, then whatever follows.
        const std::array tcpAnswers{
            randomBytes(std::uniform_int_distribution<size_t>(1, 4096)(m_luck)),
            std::string("\x66\x00\x08\x00", 4) + randomBytes(4),
            std::string("\x66\x00\xff\xff", 4) + randomBytes(64),
            std::string("\x66\x00\x03\x00", 4),
            std::string("\x66", 1),
            std::string(),
        };
        // The two arrays differ in size and therefore in type; spans let one variable stand for
        // either.
        const auto& answers =
            speaksHttp ? std::span<const std::string>(httpAnswers) : std::span<const std::string>(tcpAnswers);
        // The draw may fall on the empty TCP answer, and then the connection closes without a
        // byte.
        sendAll(client, answers[std::uniform_int_distribution<size_t>(0, answers.size() - 1)(m_luck)]);
    }

    std::unique_ptr<services::LocalServices> m_services;
    uint16_t m_tcpPort = 0, m_httpPort = 0;
    // Written by the steps and read by the connection threads.
    std::atomic<Manner> m_manner = Manner::Honest;
    std::mutex m_mutex;
    std::mt19937 m_luck;
};

Relay* g_relay = nullptr;  // It serves until the process ends.

Manner mannerOf(Words& words) {
    const auto manner = kManners.find(words.word());
    require(manner != kManners.end(), "services are honest, hang, rubbish, mangle or gone");
    return manner->second;
}

const StepKind kGivenUnreliable("given unreliable services", [](Driver& driver, Words& words) {
    require(!driver.options().sandbox.offline, "the game is offline");
    // Made once. Using the step again keeps the relay with its ports and generator and just sets
    // the manner, which is honest when no word follows.
    if (!g_relay) g_relay = new Relay(driver.options().seed);
    g_relay->setManner(words.empty() ? Manner::Honest : mannerOf(words));
    driver.options().sandbox.services = g_relay->address();
});

const StepKind kServices("services", [](Driver&, Words& words) {
    require(g_relay != nullptr, "the services are not unreliable");
    g_relay->setManner(mannerOf(words));
});

}  // namespace
