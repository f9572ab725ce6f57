// What differs between deployments: where the services are, and the values shared with them.
// A host changes these before it launches the game; afterwards they are only read, on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/CipherSettings.h"

struct Settings {
    static Settings& get();

    // Starts with every service on this machine, on the default ports.
    Settings();

    // Points every address below at one machine that runs all the services.
    void useServicesAt(const std::string& host, uint16_t tcpPort, uint16_t httpPort);

    // Leaves the game with no service to reach: every request fails, as on a device without a network.
    void useNoServices();
    // Set by that: a service that cannot be reached is then no fault.
    bool offline = false;

    // The lobby service (server time, gift cards). The hosts are tried in turn.
    std::vector<std::string> lobbyHosts;
    uint16_t lobbyPort = 0;

    // Base addresses, without a closing slash: Settings::get().rankService + "/rankQianScore/daysApi1?...".
    std::string versionService;
    std::string statisticsService;
    std::string payStatisticsService;  // The paths below /payapp/.
    std::string orderService;          // Orders and exchanges, below /vomupay/.
    std::string downloadService;
    std::string rankService;
    std::string fishPondService;
    std::string cardService;  // Includes the first path segment; "/servlet/..." follows.
    std::string webService;   // Pages shown in the host's web view.

    // A small page whose arrival shows that the network is up.
    std::string reachabilityProbe;

    // How players reach customer service; the dialog copies each to the clipboard.
    std::string serviceMail = "kefu@tidelorn.example";
    std::string serviceWeChat = "TidelornKF";
    std::string serviceQQ = "80012345";
    std::string servicePhone = "400-800-1234";

    // The token header is made of this key and the part of an address that follows this prefix.
    std::string applicationKey = "4f1c9a7be2d84306b5a0c63d97e81f52";
    std::string tokenPrefix;

    // Follows the values in the signatures of the score record, the R-score and the medal score.
    std::string signatureSalt = "Tq7Lw2Rn9Kd4Xe6B";

    protocol::CipherSettings cipher;
};
