// Everything the game calls over the network, on this machine's loopback address: the lobby service over TCP and the
// rest over HTTP. They run on threads of their own from start() until the object is destroyed.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "protocol/CipherSettings.h"

namespace services {

class LocalServices {
public:
    static constexpr char kHost[] = "127.0.0.1";

    // A host in another process books a paid order with a POST to this path and the query "orderid=TEXT&price=N".
    static constexpr char kBookOrderPath[] = "/vomupay/sandbox/BookOrder";

    struct Options {
        std::filesystem::path dataFolder;  // Made when missing. Its folder "downloads" is what the game may download.
        uint16_t tcpPort = 0;              // 0 takes a free one.
        uint16_t httpPort = 0;
        std::function<std::time_t()> now = [] { return std::time(nullptr); };  // Called on the services' threads.
        std::chrono::milliseconds heartbeatInterval{10'000};
        protocol::CipherSettings cipher;
    };

    // Null, with the reason on standard error, when the folder or a port cannot be had.
    static std::unique_ptr<LocalServices> start(Options options);
    ~LocalServices();

    uint16_t tcpPort() const;
    uint16_t httpPort() const;

    // Tells the order service that an order was paid, at a price in whole currency units. True once that is on disk.
    bool bookPaidOrder(const std::string& orderText, int price = 0);

private:
    struct Parts;

    explicit LocalServices(Options options);

    std::unique_ptr<Parts> m_parts;
};

}  // namespace services
