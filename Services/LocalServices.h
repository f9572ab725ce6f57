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

    // A host in another process opens an order when its pay sheet shows, and books it once paid, each with a POST to
    // its path, the query "orderid=TEXT&price=N" (whole currency units) and the booking key in a header (BookingKey).
    static constexpr char kOpenOrderPath[] = "/vomupay/sandbox/OpenOrder";
    static constexpr char kBookOrderPath[] = "/vomupay/sandbox/BookOrder";

    struct Options {
        // Made when missing. Its folder "downloads" is what the game may download; it holds the booking key.
        std::filesystem::path dataFolder;
        uint16_t tcpPort = 0;  // 0 takes a free one.
        uint16_t httpPort = 0;
        std::function<std::time_t()> now = [] { return std::time(nullptr); };  // Called on the services' threads.
        std::chrono::milliseconds heartbeatInterval{10'000};
        // The game opens a lobby connection for each request and leaves it when it has its answer.
        std::chrono::milliseconds lobbyIdleTimeout{10'000};
        protocol::CipherSettings cipher;
    };

    // Null, with the reason on standard error, when the folder, a file of their state or a port cannot be had; the
    // second also gives that line, for a host to show.
    static std::unique_ptr<LocalServices> start(Options options);
    static std::unique_ptr<LocalServices> start(Options options, std::string& refusal);
    ~LocalServices();

    uint16_t tcpPort() const;
    uint16_t httpPort() const;

    // Where the services of a data folder keep their booking key, for a host in another process to read.
    static std::filesystem::path bookingKeyFile(const std::filesystem::path& dataFolder);

    // Tells the order service of an order that the game asked to pay, at a price in whole currency units, and then
    // that it was paid, with the code of the offer bought when the host knows it. Each is true once it is on disk; a
    // booking of an order never opened, at another price or for another offer, or a second time is refused.
    bool openOrder(const std::string& orderText, int price, const std::string& code = "");
    bool bookPaidOrder(const std::string& orderText, int price, const std::string& code = "");

private:
    struct Parts;

    LocalServices(Options options, std::string bookingKey);
    bool askOrderService(const char* path, const std::string& orderText, int price, const std::string& code);

    std::unique_ptr<Parts> m_parts;
};

}  // namespace services
