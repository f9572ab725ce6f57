#include "Services/core/HttpServer.h"

#include <httplib.h>

#include "Services/core/Routes.h"

namespace services {
namespace {

constexpr size_t kWorkerCount = 3;
constexpr size_t kMaxBodySize = 1 << 20;

void respond(Routes& routes, Method method, const httplib::Request& in, std::string body, httplib::Response& out) {
    const Reply reply = routes.answer({method, in.path, {in.params.begin(), in.params.end()}, std::move(body)});
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType);
}

// The game labels its JSON bodies as forms, which the library would try to parse and limit to 8 KiB.
std::optional<std::string> readRawBody(const httplib::Request& in, const httplib::ContentReader& reader) {
    std::string body;
    const auto append = [&body](const char* data, size_t size) { return body.append(data, size).size() <= kMaxBodySize; };
    const bool hasBody = in.has_header("Content-Length") || in.has_header("Transfer-Encoding");
    if (in.is_multipart_form_data() || (hasBody && !reader(append))) return std::nullopt;
    return body;
}

}  // namespace

HttpServer::HttpServer(Routes& routes) : m_server(std::make_unique<httplib::Server>()) {
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
    m_server->set_tcp_nodelay(true);
    // An idle connection would hold a worker, and stopping waits for the workers.
    m_server->set_keep_alive_max_count(1);
    // The library's own options let two servers share a port unnoticed.
    m_server->set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    });

    m_server->Get(".*", [&routes](const httplib::Request& in, httplib::Response& out) {
        respond(routes, Method::Get, in, {}, out);
    });
    m_server->Post(".*", [&routes](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& reader) {
        if (auto body = readRawBody(in, reader)) {
            respond(routes, Method::Post, in, std::move(*body), out);
        } else {
            out.status = kStatusBadRequest;
        }
    });
}

HttpServer::~HttpServer() {
    if (!m_thread.joinable()) return;
    m_server->stop();
    m_thread.join();
}

bool HttpServer::start(const std::string& address, uint16_t port) {
    const int bound = port == 0 ? m_server->bind_to_any_port(address) : m_server->bind_to_port(address, port) ? port : -1;
    if (bound <= 0) return false;

    m_port = static_cast<uint16_t>(bound);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Until the server runs, it would not notice being stopped.
    while (!m_server->is_running()) std::this_thread::yield();
    return true;
}

}  // namespace services
