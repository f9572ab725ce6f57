#include "Services/core/HttpServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <iostream>

#include "Services/core/Listener.h"
#include "Services/core/Routes.h"

using std::chrono::steady_clock;

namespace services {
namespace {

constexpr size_t kWorkerCount = 4;
constexpr size_t kMaxHeadSize = 16 << 10;
constexpr size_t kMaxBodySize = 1 << 20;
constexpr int kSendPatienceMs = 5000;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

constexpr int kStatusTimeout = 408;
constexpr int kStatusLengthRequired = 411;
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
        default: return "Unknown";
    }
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Percent escapes, and in a query a plus for a space.
std::string decoded(std::string_view text, bool inQuery) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(&text[i + 1], &text[i + 1] + 2, value, 16).ptr == &text[i + 1] + 2) {
            plain += static_cast<char>(value);
            i += 2;
        } else {
            plain += inQuery && text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

// The headers by lower-case name; the first of a repeated one counts.
std::map<std::string, std::string> headersOf(std::string_view head) {
    std::map<std::string, std::string> headers;
    size_t lineEnd = head.find("\r\n");
    while (lineEnd != std::string_view::npos && lineEnd + 2 < head.size()) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string_view line = head.substr(lineEnd + 2, next - lineEnd - 2);
        if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            headers.emplace(lowerCase(trimmed(line.substr(0, colon))), trimmed(line.substr(colon + 1)));
        }
        lineEnd = next;
    }
    return headers;
}

bool sendAll(int socket, std::string_view bytes, int patienceMs) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(sent);
            continue;
        }
        pollfd writable{socket, POLLOUT, 0};
        if (sent == 0 || (errno != EAGAIN && errno != EINTR) || poll(&writable, 1, patienceMs) <= 0) return false;
    }
    return true;
}

// Without the body, the answer to a HEAD request.
void sendReply(int socket, const Reply& reply, int patienceMs, bool withBody = true) {
    std::string message = "HTTP/1.1 " + std::to_string(reply.status) + ' ' + std::string(reasonPhrase(reply.status)) +
                          "\r\nContent-Type: " + reply.contentType +
                          "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (withBody) message += reply.body;
    if (sendAll(socket, message, patienceMs)) shutdown(socket, SHUT_WR);
}

// A refusal that comes before the routes see the request.
void refuse(int socket, int status, const std::string& reason) {
    std::cerr << "services: refused an HTTP request: " << reason << '\n';
    sendReply(socket, Reply::refusal(status, reason), 0);
}

}  // namespace

HttpServer::HttpServer(Routes& routes) : m_routes(routes) {}

HttpServer::~HttpServer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.raise();
    m_ready.notify_all();
    if (m_reader.joinable()) m_reader.join();
    for (std::thread& worker : m_workers) worker.join();
}

bool HttpServer::start(const std::string& address, uint16_t port) {
    m_listener = listenOn(address, port);
    if (!m_listener) return false;
    m_port = port;
    m_reader = std::thread([this] { readRequests(); });
    for (size_t i = 0; i < kWorkerCount; ++i) m_workers.emplace_back([this] { answerRequests(); });
    return true;
}

void HttpServer::readRequests() {
    while (true) {
        std::vector<pollfd> watched{{m_wake.descriptor(), POLLIN, 0}, {m_listener.get(), POLLIN, 0}};
        auto nextDeadline = steady_clock::now() + kRequestDeadline;
        for (const Connection& connection : m_reading) {
            watched.push_back({connection.socket.get(), POLLIN, 0});
            nextDeadline = std::min(nextDeadline, connection.deadline);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextDeadline - steady_clock::now());
        poll(watched.data(), watched.size(), std::max<int>(0, wait.count()));
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping) return;
        }
        acceptConnections();

        const auto now = steady_clock::now();
        auto readable = watched.begin() + 2;
        for (auto connection = m_reading.begin(); connection != m_reading.end(); ++readable) {
            // Those accepted just now are after the watched ones.
            const bool ready = readable < watched.end() && readable->revents != 0;
            bool done = ready && readFrom(*connection);
            if (!done && now >= connection->deadline) {
                refuse(connection->socket.get(), kStatusTimeout, "the request did not come whole in time");
                done = true;
            }
            connection = done ? m_reading.erase(connection) : std::next(connection);
        }
    }
}

void HttpServer::acceptConnections() {
    while (protocol::Descriptor socket{accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)}) {
        if (m_reading.size() >= kMostReading) {
            refuse(socket.get(), kStatusBusy, "too many connections are still sending their requests");
            continue;
        }
        m_reading.push_back({std::move(socket), steady_clock::now() + kRequestDeadline});
    }
}

bool HttpServer::readFrom(Connection& connection) {
    const int socket = connection.socket.get();
    std::array<char, 16 << 10> buffer;
    const ssize_t count = recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return true;
    if (count > 0) connection.received.append(buffer.data(), count);

    const size_t headEnd = connection.received.find(kHeadEnd);
    if (headEnd == std::string::npos) {
        if (connection.received.size() <= kMaxHeadSize) return false;
        refuse(socket, kStatusHeadTooLarge, "the request line and headers are too long");
        return true;
    }
    if (headEnd > kMaxHeadSize) {
        refuse(socket, kStatusHeadTooLarge, "the request line and headers are too long");
        return true;
    }

    const std::string_view head = std::string_view(connection.received).substr(0, headEnd);
    const auto headers = headersOf(head);
    if (headers.contains("transfer-encoding")) {
        refuse(socket, kStatusLengthRequired, "a body must come with its length");
        return true;
    }
    size_t length = 0;
    if (const auto found = headers.find("content-length"); found != headers.end()) {
        const std::string& digits = found->second;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            refuse(socket, kStatusBadRequest, "the body's length is no number");
            return true;
        }
        if (length > kMaxBodySize) {
            refuse(socket, kStatusTooLarge, "the body is larger than " + std::to_string(kMaxBodySize) + " bytes");
            return true;
        }
    }
    const size_t bodyStart = headEnd + kHeadEnd.size();
    if (connection.received.size() < bodyStart + length) {
        const auto expect = headers.find("expect");
        if (expect != headers.end() && lowerCase(expect->second) == "100-continue" && !connection.continueSent) {
            connection.continueSent = true;
            sendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n", 0);
        }
        return false;
    }

    Answer answer{std::move(connection.socket), std::string(head), connection.received.substr(bodyStart, length)};
    {
        const std::lock_guard lock(m_mutex);
        m_answers.push_back(std::move(answer));
    }
    m_ready.notify_one();
    return true;
}

void HttpServer::answerRequests() {
    while (true) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_stopping || !m_answers.empty(); });
        if (m_stopping) return;
        Answer next = std::move(m_answers.front());
        m_answers.pop_front();
        lock.unlock();
        answer(next);
    }
}

void HttpServer::answer(Answer& answer) {
    const std::string_view head = answer.head;
    const std::string_view line = head.substr(0, head.find("\r\n"));
    const size_t firstSpace = line.find(' '), lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace <= firstSpace ||
        !line.substr(lastSpace).starts_with(" HTTP/")) {
        return refuse(answer.socket.get(), kStatusBadRequest, "the request line is malformed");
    }
    const std::string_view verb = line.substr(0, firstSpace);
    // HEAD asks for what GET would answer, without the body.
    if (verb != "GET" && verb != "HEAD" && verb != "POST") {
        return refuse(answer.socket.get(), 405, "only GET, HEAD and POST are answered");
    }

    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const size_t question = target.find('?');
    Request request{verb == "POST" ? Method::Post : Method::Get, decoded(target.substr(0, question), false)};
    std::string_view query = question == std::string_view::npos ? "" : target.substr(question + 1);
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        request.query.emplace(decoded(pair.substr(0, equals), true),
                              equals == std::string_view::npos ? "" : decoded(pair.substr(equals + 1), true));
    }
    request.headers = headersOf(head);
    request.body = std::move(answer.body);
    sendReply(answer.socket.get(), m_routes.answer(request), kSendPatienceMs, verb != "HEAD");
}

}  // namespace services
