#include "Services/LocalServices.h"

#include "Services/core/BookingKey.h"
#include "Services/core/ChangeLog.h"
#include "Services/core/HttpServer.h"
#include "Services/core/LobbyServer.h"
#include "Services/core/RefusalLog.h"
#include "Services/core/StateText.h"
#include "Services/handlers/Handlers.h"

namespace services {

struct LocalServices::Parts {
    Parts(Options options, std::string bookingKey)
        : context{std::move(options.dataFolder), std::move(options.now), std::move(bookingKey)},
          lobby(routes, options.cipher, options.heartbeatInterval, options.lobbyIdleTimeout),
          http(routes) {}

    Context context;
    Routes routes;
    LobbyServer lobby;
    HttpServer http;
};

LocalServices::LocalServices(Options options, std::string bookingKey)
    : m_parts(std::make_unique<Parts>(std::move(options), std::move(bookingKey))) {
    for (const auto addService : kAllServices) {
        m_parts->routes.beginService();
        addService(m_parts->routes, m_parts->context);
    }
}

LocalServices::~LocalServices() = default;

std::unique_ptr<LocalServices> LocalServices::start(Options options) {
    std::string refusal;
    return start(std::move(options), refusal);
}

std::unique_ptr<LocalServices> LocalServices::start(Options options, std::string& refusal) {
    const auto refuse = [&refusal](std::string line) {
        refusal = std::move(line);
        RefusalLog::instance().line("services: " + refusal);
        return nullptr;
    };
    std::error_code error;
    if (std::filesystem::is_symlink(options.dataFolder, error)) {
        // What is written there would land in another folder, which the game's data folder never reaches.
        return refuse(options.dataFolder.string() + " is a link; the services keep nothing through a link");
    }
    // The key and the state are kept in it from the first request on: its name must outlast a power cut first.
    for (const std::filesystem::path& folder : {options.dataFolder, options.dataFolder / kDownloadFolder}) {
        // The line names the folder that could not be made, so that whoever reads it knows where to look.
        if (!makeFolders(folder, error)) return refuse("cannot make " + folder.string() + ": " + error.message());
    }

    std::string why;
    std::string bookingKey = BookingKey::loadOrMake(bookingKeyFile(options.dataFolder), why);
    if (bookingKey.empty()) return refuse(why);

    std::unique_ptr<LocalServices> services;
    try {
        services.reset(new LocalServices(options, std::move(bookingKey)));
    } catch (const UnreadableState& unreadable) {
        return refuse(std::string(unreadable.what()) + "; they do not start, and it is left as it is");
    }
    if (!services->m_parts->lobby.start(kHost, options.tcpPort)) {
        return refuse("cannot listen on TCP port " + std::to_string(options.tcpPort));
    }
    if (!services->m_parts->http.start(kHost, options.httpPort)) {
        return refuse("cannot listen on HTTP port " + std::to_string(options.httpPort));
    }
    return services;
}

uint16_t LocalServices::tcpPort() const {
    return m_parts->lobby.port();
}

uint16_t LocalServices::httpPort() const {
    return m_parts->http.port();
}

std::filesystem::path LocalServices::bookingKeyFile(const std::filesystem::path& dataFolder) {
    return dataFolder / BookingKey::kFileName;
}

bool LocalServices::openOrder(const std::string& orderText, int price, const std::string& code) {
    return askOrderService(kOpenOrderPath, orderText, price, code);
}

bool LocalServices::bookPaidOrder(const std::string& orderText, int price, const std::string& code) {
    return askOrderService(kBookOrderPath, orderText, price, code);
}

bool LocalServices::askOrderService(const char* path, const std::string& orderText, int price,
                                    const std::string& code) {
    Request request{Method::Post, path, {{"orderid", orderText}, {"price", std::to_string(price)}}};
    if (!code.empty()) request.query["code"] = code;
    request.headers[lowerCase(BookingKey::kHeader)] = m_parts->context.bookingKey;
    return m_parts->routes.answer(request).status == kStatusOk;
}

}  // namespace services
