/*
 * Answers HTTP requests with one serving thread, which polls the sockets, and a few workers, which
 * run the routes. The serving thread reads a connection until its request is whole, then moves the
 * socket into a job; a worker answers it, sends what the socket takes at once and gives an
 * unfinished answer back through m_finished and m_wake. A socket thus belongs to one thread at a
 * time. m_mutex guards the jobs, the finished answers, the counts and the stop flag, while
 * m_connections and m_unsentBytes are the serving thread's own and need no lock. A connection
 * carries one request and is then closed.
 */
#include "Services/core/HttpServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>

#include "Services/core/HttpHead.h"
#include "Services/core/Listener.h"
#include "Services/core/RefusalLog.h"
#include "Services/core/Routes.h"

using std::chrono::steady_clock;

namespace services {
namespace {

// A service is answered by one worker at a time, so this is also the number of services that can
// be answered at once.
constexpr size_t kWorkerCount = 4;
constexpr size_t kMostAcceptedAtOnce = 64;
constexpr size_t kMaxHeadSize = 16 << 10;
constexpr size_t kMaxBodySize = 1 << 20;
constexpr size_t kReadChunk = 16 << 10;
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

constexpr int kStatusTimeout = 408;
constexpr int kStatusTooLarge = 413;
constexpr int kStatusHeadTooLarge = 431;
constexpr int kStatusBusy = 503;

std::string_view reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case kStatusTimeout: return "Request Timeout";
        case 409: return "Conflict";
        case kStatusLengthRequired: return "Length Required";
        case kStatusTooLarge: return "Content Too Large";
        case kStatusHeadTooLarge: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case kStatusBusy: return "Service Unavailable";
        case kStatusVersionNotSupported: return "HTTP Version Not Supported";
        // The client goes by the number, which is sent as it is, so a status that is not listed
        // here costs only its phrase.
        default: return "Unknown";
    }
}

// Without the body, the answer to a HEAD request; an answer from a file is sent from it after this.
std::string messageOf(const Reply& reply, bool withBody = true) {
    // A file's bytes are not in the message, so their length comes from the reply and must be what
    // sendWhatGoes will send after it.
    const size_t length = reply.file ? reply.fileBytes : reply.body.size();
    std::string message = "HTTP/1.1 " + std::to_string(reply.status) + ' ' + std::string(reasonPhrase(reply.status)) +
                          "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + std::to_string(length) +
                          "\r\nConnection: close\r\n\r\n";
    if (withBody) message += reply.body;
    return message;
}

// What went out, or -1 when the peer is gone.
ssize_t sendSome(int socket, std::string_view bytes) {
    // MSG_DONTWAIT keeps a slow peer from holding up the thread, and MSG_NOSIGNAL turns the
    // SIGPIPE of a peer that is gone, which would end the process, into an error.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent >= 0) return sent;
    // A full socket or an interrupted call is no failure: nothing went out, and the caller tries
    // again later.
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

// A line end that is a bare LF: a reader that takes it as a line's end and one that does not would read the request
// otherwise, so it is refused at once rather than waited on.
bool endsALineWithoutReturn(std::string_view head) {
    for (size_t at = head.find('\n'); at != std::string_view::npos; at = head.find('\n', at + 1)) {
        // A head that has come only in part is judged rightly too, as a CR arrives before its LF.
        if (at == 0 || head[at - 1] != '\r') return true;
    }
    return false;
}

// A file's part goes through a buffer of this size at a time, never more.
constexpr size_t kFilePart = 64 << 10;

}  // namespace

// False means that the connection is to be closed. True means that all has gone or that the socket
// is full for now, which the caller tells apart by `sentFrom` and `fileLeft`. Workers and the
// serving thread both call it, so the buffer for the file's parts is one per thread.
bool HttpServer::sendWhatGoes(int socket, std::string_view unsent, size_t& sentFrom, const protocol::Descriptor* file,
                              uint64_t& fileOffset, size_t& fileLeft) {
    if (sentFrom < unsent.size()) {
        const ssize_t sent = sendSome(socket, unsent.substr(sentFrom));
        if (sent < 0) return false;
        sentFrom += sent;
        // The socket took less than it was offered. The file must wait, or its bytes would land in
        // the middle of the message.
        if (sentFrom < unsent.size()) return true;
    }
    // Aligned: of an unaligned thread-local block, the linker may start the part made read-only after relocation on
    // a page that nothing maps, and the program then fails to load.
    alignas(64) thread_local std::array<char, kFilePart> part;
    while (file && fileLeft > 0) {
        // Read at an offset that advances by what was sent, not by what was read: when 65,536
        // bytes are read and 20,000 go out, the next call reads again from 20,000 on. So no unsent
        // part has to be kept between calls.
        const ssize_t read = pread(file->get(), part.data(), std::min(fileLeft, part.size()), off_t(fileOffset));
        // A file cut short since it was opened ends the answer short of its length, which the client tells.
        if (read <= 0) return false;
        const ssize_t sent = sendSome(socket, std::string_view(part.data(), size_t(read)));
        if (sent < 0) return false;
        fileOffset += sent;
        fileLeft -= sent;
        if (sent < read) return true;
    }
    return true;
}

HttpServer::HttpServer(Routes& routes)
    : m_routes(routes), m_mostConnections(Acceptor::connectionsAtOnce(kMostConnections)) {}

HttpServer::~HttpServer() {
    {
        // The flag is set under the lock, or a worker that has just tested it and is about to wait
        // could miss the notification and sleep on while it is joined.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.raise();
    m_ready.notify_all();
    // A server that never started has no thread to join. A worker in the middle of an answer
    // finishes it first; jobs still queued are dropped with their sockets.
    if (m_server.joinable()) m_server.join();
    for (std::thread& worker : m_workers) worker.join();
}

bool HttpServer::start(const std::string& address, uint16_t port) {
    protocol::Descriptor listener = listenOn(address, port);
    if (!listener) return false;
    m_acceptor.emplace(std::move(listener));
    m_port = port;
    // Both are indexed by a request's service without a check, so they get their size before any
    // thread runs.
    m_serviceBusy.assign(m_routes.serviceCount(), false);
    m_waitingFor.assign(m_routes.serviceCount(), 0);
    m_server = std::thread([this] { serve(); });
    for (size_t i = 0; i < kWorkerCount; ++i) m_workers.emplace_back([this] { answerRequests(); });
    return true;
}

void HttpServer::serve() {
    std::vector<pollfd> watched;
    while (true) {
        const auto now = steady_clock::now();
        const bool listening = !m_acceptor->resting(now);
        // The first two entries are fixed: the wake-up and the listener. While the acceptor rests,
        // the listener's place holds -1, which poll() passes over, so a waiting client does not
        // wake the loop again and again.
        watched.assign({{m_wake.descriptor(), POLLIN, 0}, {listening ? m_acceptor->descriptor() : -1, POLLIN, 0}});
        auto nextDeadline = listening ? now + kRequestDeadline : m_acceptor->restUntil();
        for (const Connection& connection : m_connections) {
            const short events = connection.stage == Stage::Reading ? POLLIN : POLLOUT;
            watched.push_back({connection.socket.get(), events, 0});
            nextDeadline = std::min(nextDeadline, connection.deadline);
        }
        // Rounded up: with 0.4 ms left, rounding down would give 0, and the loop would spin until
        // the deadline had passed.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextDeadline - steady_clock::now());
        // A deadline already past gives a negative wait, which poll() would take as waiting
        // without end; the clamp makes it 0.
        poll(watched.data(), watched.size(), std::clamp<int>(wait.count(), 0, kRequestDeadline.count()));
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping) return;
        }
        // Cleared before takeFinished() looks: an answer given back after that raises it anew and
        // ends the next poll(), where clearing it later could swallow that call.
        if (watched[0].revents != 0) m_wake.clear();

        // Those accepted or given back during this round are after the watched ones.
        const auto later = steady_clock::now();
        auto polled = watched.begin() + 2;
        // `polled` moves on for a closed connection too, which keeps each connection beside its
        // own entry. Nothing may be added to or taken from the list in this loop but through
        // close().
        for (auto connection = m_connections.begin(); connection != m_connections.end(); ++polled) {
            const bool ready = polled < watched.end() && polled->revents != 0;
            bool open = true;
            // A refusal in readFrom() changes the stage, so the next line tries to send it in this
            // same round; the send does not block.
            if (ready && connection->stage == Stage::Reading) open = readFrom(*connection);
            if (ready && connection->stage == Stage::Writing) open = writeTo(*connection);
            // The deadline was set when the connection was accepted and is not moved by later
            // bytes, so a request that trickles in is refused as well.
            if (open && connection->stage == Stage::Reading && later >= connection->deadline) {
                refuse(*connection, kStatusTimeout, "the request did not come whole in time");
                open = connection->stage == Stage::Writing;
            }
            // Closed without a word, since a part of an answer may already be out. A refusal made
            // just above has a fresh deadline and stays.
            if (open && connection->stage == Stage::Writing && later >= connection->deadline) open = false;
            connection = open ? std::next(connection) : close(connection);
        }
        takeFinished();
        if (watched[1].revents != 0) acceptConnections();
    }
}

void HttpServer::acceptConnections() {
    // A few at a time, so that those accepted are read before a flood of newer ones could push them out.
    for (size_t accepted = 0; accepted < kMostAcceptedAtOnce; ++accepted) {
        protocol::Descriptor socket = m_acceptor->accept([this] { return makeRoom(); });
        if (!socket) return;
        // The new socket is not counted yet, so one place must be free for it. When no connection
        // could be closed, because none is still reading, the new one gets one attempt at a
        // refusal and is closed as `socket` goes out of scope.
        if (connectionCount() >= m_mostConnections) makeRoom();
        if (connectionCount() >= m_mostConnections) {
            const std::string reason = "every connection is busy with an answer";
            RefusalLog::instance().refused("an HTTP request", reason);
            sendSome(socket.get(), messageOf(Reply::refusal(kStatusBusy, reason)));
            continue;
        }
        const auto now = steady_clock::now();
        m_connections.push_back({std::move(socket), now, now + kRequestDeadline});
        // A client usually sends its request with the connection, so it is often whole already.
        if (!readFrom(m_connections.back())) close(std::prev(m_connections.end()));
    }
}

// One that has sent part of its request is told why it is closed.
bool HttpServer::makeRoom() {
    auto slowest = m_connections.end();
    for (auto connection = m_connections.begin(); connection != m_connections.end(); ++connection) {
        // Only a connection that is still sending its request can be given up; one that is being
        // answered stays.
        if (connection->stage != Stage::Reading) continue;
        if (slowest == m_connections.end() || connection->lastHeard < slowest->lastHeard) slowest = connection;
    }
    if (slowest == m_connections.end()) return false;
    const std::string reason = "it made room for a new one, having sent nothing for the longest";
    RefusalLog::instance().refused("a connection", reason);
    if (!slowest->received.empty()) sendSome(slowest->socket.get(), messageOf(Reply::refusal(kStatusBusy, reason)));
    close(slowest);
    return true;
}

size_t HttpServer::connectionCount() {
    const std::lock_guard lock(m_mutex);
    // A socket is in one of three places. m_answering counts it from the moment its job is queued,
    // so the jobs that wait are in it too.
    return m_connections.size() + m_answering + m_finished.size();
}

void HttpServer::takeFinished() {
    std::vector<Finished> finished;
    {
        const std::lock_guard lock(m_mutex);
        // Swapped out, so that the workers are not held up while the answers are put into the
        // list.
        finished.swap(m_finished);
    }
    for (Finished& answer : finished) {
        // Only the messages held in memory count, as files are sent in parts. An answer for which
        // there is no room is dropped, and its socket closes with `finished`.
        if (m_unsentBytes + answer.message.size() - answer.sentFrom > kMostUnsentBytes) {
            RefusalLog::instance().refused("an HTTP answer", "too much waits to be sent");
            continue;
        }
        m_connections.push_back({std::move(answer.socket)});
        startWriting(m_connections.back(), std::move(answer.message), answer.sentFrom);
        m_connections.back().file = std::move(answer.file);
        m_connections.back().fileOffset = answer.fileOffset;
        m_connections.back().fileLeft = answer.fileLeft;
    }
}

// True keeps the connection, now reading or writing; false has the caller remove it, either
// because the peer is gone or because its socket went to a job.
bool HttpServer::readFrom(Connection& connection) {
    const int socket = connection.socket.get();
    std::array<char, kReadChunk> buffer;
    const ssize_t count = recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    // A count of 0 means that the peer will send no more. One chunk is read for each call; poll()
    // reports at once what is left.
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return false;
    if (count > 0) {
        connection.received.append(buffer.data(), count);
        connection.lastHeard = steady_clock::now();
    }

    const size_t headEnd = connection.received.find(kHeadEnd);
    // Before the head's end is found this covers all that has come, and afterwards the head alone,
    // so that a body may hold bare LFs.
    if (endsALineWithoutReturn(std::string_view(connection.received).substr(0, headEnd))) {
        refuse(connection, kStatusBadRequest, "a line of the head ends without a carriage return");
        return true;
    }
    // The first case stops a head that goes on without an end, the second one that came whole but
    // too long.
    if ((headEnd == std::string::npos && connection.received.size() > kMaxHeadSize) ||
        (headEnd != std::string::npos && headEnd > kMaxHeadSize)) {
        refuse(connection, kStatusHeadTooLarge, "the request line and headers are too long");
        return true;
    }
    if (headEnd == std::string::npos) return true;

    HttpHead head = HttpHead::parse(std::string_view(connection.received).substr(0, headEnd));
    if (head.refusalStatus != 0) {
        refuse(connection, head.refusalStatus, head.reason);
        return true;
    }
    // Tested before the length is added to `bodyStart`, so that the sum cannot overflow, and
    // before a client that waits for "100 Continue" is told to send the body.
    if (head.bodyLength > kMaxBodySize) {
        refuse(connection, kStatusTooLarge, "the body is larger than " + std::to_string(kMaxBodySize) + " bytes");
        return true;
    }
    const size_t bodyStart = headEnd + kHeadEnd.size();
    if (connection.received.size() < bodyStart + head.bodyLength) {
        // The head is parsed anew at each call until the body is whole, so the connection itself
        // remembers that the client was told to go on.
        if (head.expectsContinue && !connection.continueSent) {
            connection.continueSent = true;
            sendSome(socket, kContinue);
        }
        return true;
    }

    // Bytes after the body are left out: a second request on the same connection is not answered.
    head.request.body = connection.received.substr(bodyStart, head.bodyLength);
    const size_t service = m_routes.serviceOf(head.request);
    {
        const std::lock_guard lock(m_mutex);
        // The limit is for each service, so that a slow one cannot fill the queue for the others.
        if (m_waitingFor[service] < kMostWaiting) {
            ++m_answering;
            ++m_waitingFor[service];
            m_jobs.push_back({std::move(connection.socket), steady_clock::now(), std::move(head.request), service});
        }
    }
    // The socket is still here only when no job took it, that is, when the queue of its service
    // was full.
    if (connection.socket) {
        refuse(connection, kStatusBusy, "too many requests for its service wait for an answer");
        return true;
    }
    m_ready.notify_all();
    // The list's entry is removed, but its socket lives on in the job.
    return false;
}

bool HttpServer::writeTo(Connection& connection) {
    if (!sendWhatGoes(connection.socket.get(), connection.unsent, connection.sentFrom, connection.file.get(),
                      connection.fileOffset, connection.fileLeft)) {
        return false;
    }
    if (connection.sentFrom < connection.unsent.size() || connection.fileLeft > 0) return true;
    // Ends the stream after the last byte. The false that follows means done here, not failed: the
    // caller closes the connection either way.
    shutdown(connection.socket.get(), SHUT_WR);
    return false;
}

HttpServer::Connections::iterator HttpServer::close(Connections::iterator connection) {
    // `unsent` is kept whole while `sentFrom` advances, so exactly what startWriting() added is
    // taken off again.
    if (connection->stage == Stage::Writing) m_unsentBytes -= connection->unsent.size();
    return m_connections.erase(connection);
}

void HttpServer::startWriting(Connection& connection, std::string message, size_t sentFrom) {
    m_unsentBytes += message.size();
    connection.stage = Stage::Writing;
    // Gives the request's memory back, as a body may be up to 1 MiB.
    connection.received = std::string();
    connection.unsent = std::move(message);
    connection.sentFrom = sentFrom;
    connection.deadline = steady_clock::now() + kWriteDeadline;
}

// A refusal that comes before the routes see the request.
void HttpServer::refuse(Connection& connection, int status, const std::string& reason) {
    RefusalLog::instance().refused("an HTTP request", reason);
    startWriting(connection, messageOf(Reply::refusal(status, reason)));
}

// The oldest job whose service is free, to be called with m_mutex held. With jobs A1, A2 and B1
// queued and A busy, B1 is taken; the requests of one service keep their order.
std::deque<HttpServer::Job>::iterator HttpServer::nextJob() {
    return std::ranges::find_if(m_jobs, [this](const Job& job) { return !m_serviceBusy[job.service]; });
}

void HttpServer::answerRequests() {
    while (true) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_stopping || nextJob() != m_jobs.end(); });
        if (m_stopping) return;
        const auto next = nextJob();
        Job job = std::move(*next);
        m_jobs.erase(next);
        --m_waitingFor[job.service];
        // Set under the same lock as the choice of the job, so no other worker can start on this
        // service. The routes are then called without the lock, and other services go on
        // meanwhile.
        m_serviceBusy[job.service] = true;
        lock.unlock();

        std::string message;
        Reply reply;
        // A request that waited too long is refused without being run, so that it changes nothing
        // for a client that may have given up.
        if (steady_clock::now() - job.queued > kQueueDeadline) {
            const std::string reason = "the request waited too long for an answer";
            RefusalLog::instance().refused("an HTTP request", reason);
            message = messageOf(Reply::refusal(kStatusBusy, reason));
        } else {
            reply = m_routes.answer(job.request);
            if (job.request.method == Method::Head) reply.file.reset();
            message = messageOf(reply, job.request.method != Method::Head);
        }
        if (message.size() > kMostAnswerBytes) {
            const std::string reason = "the answer is larger than " + std::to_string(kMostAnswerBytes) + " bytes";
            RefusalLog::instance().refused("an HTTP answer", reason);
            message = messageOf(Reply::refusal(kStatusBusy, reason));
            // Without this the file's bytes would follow the refusal, beyond the length that it
            // names.
            reply.file.reset();
        }
        // The service is free for another worker while this one sends the answer.
        lock.lock();
        m_serviceBusy[job.service] = false;
        lock.unlock();
        // Those that wait may have passed over jobs of this service while it was busy, so they
        // must look again.
        m_ready.notify_all();

        // Most answers go out whole at once; the rest of one is left to the serving thread.
        size_t sentFrom = 0;
        uint64_t fileOffset = 0;
        size_t fileLeft = reply.file ? reply.fileBytes : 0;
        const bool open = sendWhatGoes(job.socket.get(), message, sentFrom, reply.file.get(), fileOffset, fileLeft);
        const bool whole = open && sentFrom == message.size() && fileLeft == 0;
        if (whole) shutdown(job.socket.get(), SHUT_WR);
        lock.lock();
        // Counted off and given back under one lock, so that connectionCount() cannot run in
        // between and miss the socket. One that is done or failed closes as `job` ends.
        --m_answering;
        if (open && !whole) {
            m_finished.push_back(
                {std::move(job.socket), std::move(message), sentFrom, std::move(reply.file), fileOffset, fileLeft});
        }
        lock.unlock();
        // Raised after the answer is in m_finished, so that the serving thread finds it when it
        // wakes; otherwise it could sleep on until some deadline.
        if (open && !whole) m_wake.raise();
    }
}

}  // namespace services
