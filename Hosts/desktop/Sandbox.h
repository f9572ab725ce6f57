// Everything around the game on a desktop but the window: its folders, its services and its host.
#pragma once

#include <memory>
#include <string>

#include "Services/LocalServices.h"
#include "desktop/SandboxHost.h"
#include "engine/core/Application.h"

class Sandbox {
public:
    struct Options {
        std::string services;  // "HOST[:TCP_PORT:HTTP_PORT]"; empty runs them inside this process.
        // The booking key of services that run elsewhere; empty for the one in the data folder's "services".
        std::string bookingKey;
        bool offline = false;
    };

    // Points the engine at the content beside the program and at the data folder, which it locks against a second copy
    // before it finishes what the last run left of its saves, and sees that every save can be read. Gives the reason
    // of a failure; empty for success.
    static std::string claimFolders(const std::string& dataFolder);

    // Null, with the reason in `error`, when the services cannot be had. Needs the folders.
    static std::unique_ptr<Sandbox> start(const Options& options, std::string& error);
    ~Sandbox();

    SandboxHost& host() { return *m_host; }
    // Starts the game.
    void launch();
    void setInBackground(bool inBackground);
    // The services vanish, as they would with the network.
    void stopServices() { m_services.reset(); }

private:
    static std::string lockDataFolder(const std::string& dataFolder);

    std::string connect(const Options& options);
    void open(const std::string& order, int priceInYuan, const std::string& code);
    void book(const std::string& order, int priceInYuan, const std::string& code, std::function<void(bool)> done);
    // Sends a request of the host to the order service that runs elsewhere.
    void askOrderService(const char* path, const std::string& order, int priceInYuan, const std::string& code,
                         std::function<void(bool)> done);

    std::unique_ptr<services::LocalServices> m_services;
    std::unique_ptr<SandboxHost> m_host;
    std::unique_ptr<engine::Application> m_game;
    std::string m_bookingKey;  // Of services that run elsewhere.
    bool m_inBackground = false;
};
