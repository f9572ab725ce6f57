// tidelorn-services: runs the local services alone, until it is interrupted.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "Services/LocalServices.h"
#include "Services/core/RefusalLog.h"
#include "protocol/LobbyCommands.h"

int main(int argc, char** argv) {
    services::LocalServices::Options options;
    options.tcpPort = protocol::kDefaultTcpPort;
    options.httpPort = protocol::kDefaultHttpPort;

    CLI::App app("The services that Tidelorn calls over the network, on the loopback address.", "tidelorn-services");
    app.set_version_flag("--version", TIDELORN_VERSION);
    app.add_option("--data-dir", options.dataFolder, "Where the services keep their state")->required();
    app.add_option("--tcp-port", options.tcpPort, "Port of the lobby service; 0 takes a free one")
        ->capture_default_str();
    app.add_option("--http-port", options.httpPort, "Port of the others; 0 takes a free one")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // A standard error that nobody reads must cost only the log's lines, never the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Blocked before any thread starts, so that only sigwait() below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto running = services::LocalServices::start(options);
    if (!running) {
        services::RefusalLog::instance().flush(std::chrono::seconds(1));
        return 1;
    }
    std::cout << "Play with: tidelorn --services " << services::LocalServices::kHost << ':' << running->tcpPort() << ':'
              << running->httpPort() << " --booking-key "
              << std::filesystem::absolute(services::LocalServices::bookingKeyFile(options.dataFolder)).string()
              << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    running.reset();
    // What the stop logged, unless nobody takes it.
    services::RefusalLog::instance().flush(std::chrono::seconds(1));
    return 0;
}
