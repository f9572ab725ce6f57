// Listens for HTTP requests and has the routes answer them. One thread reads every connection's request at once, each
// within a deadline, so that a client who stalls holds nobody else up; a few workers answer the whole requests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/Descriptor.h"
#include "protocol/WakeSignal.h"

namespace services {

class Routes;
struct Request;

class HttpServer {
public:
    // A request must have come whole this long after its connection opened; the connection is closed otherwise.
    static constexpr std::chrono::milliseconds kRequestDeadline{3000};
    // Connections that are still sending their requests, at most; a newer one is answered at once with a refusal.
    static constexpr size_t kMostReading = 256;

    explicit HttpServer(Routes& routes);
    ~HttpServer();

    // Port 0 takes a free one.
    bool start(const std::string& address, uint16_t port);
    uint16_t port() const { return m_port; }

private:
    struct Connection {
        protocol::Descriptor socket;
        std::chrono::steady_clock::time_point deadline;
        std::string received;
        bool continueSent = false;
    };
    struct Answer {
        protocol::Descriptor socket;
        std::string head;  // The request line and headers.
        std::string body;
    };

    void readRequests();
    void acceptConnections();
    // True when the connection is done with: its request handed on, refused, or the peer gone.
    bool readFrom(Connection& connection);
    void answerRequests();
    void answer(Answer& answer);

    Routes& m_routes;
    protocol::Descriptor m_listener;
    uint16_t m_port = 0;
    protocol::WakeSignal m_wake;
    bool m_stopping = false;  // Guarded by m_mutex.
    std::list<Connection> m_reading;

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Answer> m_answers;
    std::thread m_reader;
    std::vector<std::thread> m_workers;
};

}  // namespace services
