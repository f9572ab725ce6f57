// Listens for HTTP requests and has the routes answer them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace services {

class Routes;

class HttpServer {
public:
    explicit HttpServer(Routes& routes);
    ~HttpServer();

    // Port 0 takes a free one.
    bool start(const std::string& address, uint16_t port);
    uint16_t port() const { return m_port; }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    uint16_t m_port = 0;
};

}  // namespace services
