/*
 * Builds every service address from one host and two ports; the constructor and the offline mode
 * both go through useServicesAt.
 */
#include "foundation/settings/Settings.h"

#include "protocol/LobbyCommands.h"

namespace {
constexpr char kLoopback[] = "127.0.0.1";
}

Settings& Settings::get() {
    static auto* settings = new Settings;
    return *settings;
}

Settings::Settings() {
    useServicesAt(kLoopback, protocol::kDefaultTcpPort, protocol::kDefaultHttpPort);
}

void Settings::useServicesAt(const std::string& host, uint16_t tcpPort, uint16_t httpPort) {
    offline = false;
    lobbyHosts = {host};
    lobbyPort = tcpPort;

    const bool isIpv6 = host.find(':') != std::string::npos;
    const std::string base = "http://" + (isIpv6 ? "[" + host + "]" : host) + ":" + std::to_string(httpPort);
    for (std::string* service : {&versionService, &statisticsService, &payStatisticsService, &orderService,
                                 &downloadService, &rankService, &fishPondService, &webService}) {
        *service = base;
    }
    cardService = base + "/cards";
    reachabilityProbe = base + "/ping";
    tokenPrefix = base + "/";
}

void Settings::useNoServices() {
    // Nothing can listen on port 0, so a connection is refused at once.
    useServicesAt(kLoopback, 0, 0);
    // This has to follow the call above, which clears the flag.
    offline = true;
}
