#include "Services/core/Listener.h"

#include <arpa/inet.h>
#include <sys/socket.h>

namespace services {

protocol::Descriptor listenOn(const std::string& address, uint16_t& port) {
    protocol::Descriptor listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Another server on the port is still a failure: this allows only taking over one that has just ended.
    const int on = 1;
    setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));

    sockaddr_in endpoint{.sin_family = AF_INET, .sin_port = htons(port)};
    auto* generic = reinterpret_cast<sockaddr*>(&endpoint);
    socklen_t size = sizeof(endpoint);
    if (inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1 || bind(listener.get(), generic, size) != 0 ||
        listen(listener.get(), SOMAXCONN) != 0 || getsockname(listener.get(), generic, &size) != 0) {
        return protocol::Descriptor();
    }
    port = ntohs(endpoint.sin_port);
    return listener;
}

}  // namespace services
