// Listens for HTTP requests and has the routes answer them. One thread reads every connection's request and writes
// every answer that cannot go out at once, each within a deadline, so that a client who stalls or never reads holds
// nobody up; a few workers answer the whole requests. When all places are taken, the connection that has sent nothing
// for the longest makes room for a new one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Services/core/Acceptor.h"
#include "Services/core/Routes.h"
#include "protocol/Descriptor.h"
#include "protocol/WakeSignal.h"

namespace services {

class HttpServer {
public:
    // A request must have come whole this long after its connection opened; the connection is closed otherwise.
    static constexpr std::chrono::milliseconds kRequestDeadline{3000};
    // A whole request that has waited this long for a worker is answered that the services are busy.
    static constexpr std::chrono::milliseconds kQueueDeadline{2000};
    // An answer must have gone out this long after it was ready; the connection is closed otherwise.
    static constexpr std::chrono::milliseconds kWriteDeadline{10'000};
    // Connections at once, in every state, when the file limit allows (Acceptor::connectionsAtOnce).
    static constexpr size_t kMostConnections = 256;
    // Whole requests for one service that wait for a worker, at most; another is answered that the service is busy.
    static constexpr size_t kMostWaiting = 64;
    // Bytes of one answer, and of all answers, that may wait to be sent; beyond them the answer is that the services
    // are busy.
    static constexpr size_t kMostAnswerBytes = (16 << 20) + (64 << 10);  // A largest download, with its head.
    static constexpr size_t kMostUnsentBytes = 64 << 20;

    explicit HttpServer(Routes& routes);
    ~HttpServer();

    // Port 0 takes a free one.
    bool start(const std::string& address, uint16_t port);
    uint16_t port() const { return m_port; }

private:
    enum class Stage { Reading, Writing };
    struct Connection {
        protocol::Descriptor socket;
        std::chrono::steady_clock::time_point lastHeard;  // When it was opened or last sent something.
        std::chrono::steady_clock::time_point deadline;
        Stage stage = Stage::Reading;
        std::string received;
        bool continueSent = false;
        std::string unsent;
        size_t sentFrom = 0;
        // The part of the answer that is sent from a file, after the rest.
        std::shared_ptr<protocol::Descriptor> file;
        uint64_t fileOffset = 0;
        size_t fileLeft = 0;
    };
    using Connections = std::list<Connection>;
    // A whole request, with its connection, for a worker; the worker sends what it can of the answer at once.
    struct Job {
        protocol::Descriptor socket;
        std::chrono::steady_clock::time_point queued;
        Request request;
        size_t service;
    };
    // An answer of which some is still to be sent, back from a worker.
    struct Finished {
        protocol::Descriptor socket;
        std::string message;
        size_t sentFrom;
        std::shared_ptr<protocol::Descriptor> file;
        uint64_t fileOffset = 0;
        size_t fileLeft = 0;
    };

    void serve();
    void acceptConnections();
    // Closes the connection still sending its request that has sent nothing for the longest; false when there is none.
    bool makeRoom();
    void takeFinished();
    size_t connectionCount();
    // Reads what came; false when the connection is done with here: handed to a worker, or the peer gone.
    bool readFrom(Connection& connection);
    // Writes what it can; false when the connection is done with.
    bool writeTo(Connection& connection);
    void startWriting(Connection& connection, std::string message, size_t sentFrom = 0);
    // Sends what the socket takes of the answer; false when the peer is gone.
    static bool sendWhatGoes(int socket, std::string_view unsent, size_t& sentFrom, const protocol::Descriptor* file,
                             uint64_t& fileOffset, size_t& fileLeft);
    Connections::iterator close(Connections::iterator connection);
    void refuse(Connection& connection, int status, const std::string& reason);
    void answerRequests();
    // The oldest job of a service that no worker answers, or the end; under m_mutex.
    std::deque<Job>::iterator nextJob();

    Routes& m_routes;
    const size_t m_mostConnections;
    std::optional<Acceptor> m_acceptor;
    uint16_t m_port = 0;
    protocol::WakeSignal m_wake;
    Connections m_connections;  // The serving thread's alone.
    size_t m_unsentBytes = 0;   // Of the answers being written, all told.

    std::mutex m_mutex;
    bool m_stopping = false;
    std::condition_variable m_ready;
    std::deque<Job> m_jobs;
    // Of each service: whether a worker answers one of its requests, and how many wait. A service's handlers run one
    // at a time, so a worker that took another of its requests would only wait for the first, holding up the others.
    std::vector<char> m_serviceBusy;
    std::vector<size_t> m_waitingFor;
    size_t m_answering = 0;  // Connections with the workers, waiting or being answered.
    std::vector<Finished> m_finished;
    std::thread m_server;
    std::vector<std::thread> m_workers;
};

}  // namespace services
