#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>

#include "desktop/DesktopWindow.h"
#include "engine/render/Display.h"

namespace {

std::string defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/tidelorn";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/tidelorn";
}

int refuse(const std::string& reason) {
    engine::log("tidelorn: ", reason);
    return EXIT_FAILURE;
}

// What is wrong with the data folder or the services' own files is also shown, for a player who started the game from a
// menu; without a display the line alone says it.
int refuseToThePlayer(const std::string& reason) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tidelorn", ("The game cannot start: " + reason).c_str(), nullptr);
    return refuse(reason);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataFolder = defaultDataFolder();
    Sandbox::Options options;
    bool fullScreen = false;

    CLI::App arguments("Tidelorn, a fish-shooting arcade game", "tidelorn");
    arguments.add_option("--data-dir", dataFolder, "Where the saves are kept")->type_name("DIR")->capture_default_str();
    auto* remote = arguments.add_option("--services", options.services, "Use services that run elsewhere");
    remote->type_name("HOST[:TCP_PORT:HTTP_PORT]");
    arguments.add_option("--booking-key", options.bookingKey, "The booking key file of those services")
        ->type_name("FILE (default: DIR/services/booking.key)")
        ->needs(remote);
    arguments.add_flag("--offline", options.offline, "Play without any services")->excludes(remote);
    arguments.add_flag("--fullscreen", fullScreen, "Start in full screen (F11 switches)");
    arguments.set_version_flag("--version", "Tidelorn " TIDELORN_VERSION);
    CLI11_PARSE(arguments, argc, argv);

    std::signal(SIGPIPE, SIG_IGN);
    std::string error = Sandbox::claimFolders(dataFolder);
    if (!error.empty()) return refuseToThePlayer(error);
    const auto sandbox = Sandbox::start(options, error);
    if (!sandbox) return refuseToThePlayer(error);
    error = engine::Display::openWindow("Tidelorn", fullScreen);
    if (!error.empty()) return refuse("cannot open a window: " + error);
    if (!engine::Audio::open()) engine::log("no sound device; playing silently");

    DesktopWindow window(*sandbox);
    sandbox->launch();
    window.run();

    engine::Audio::close();
    sandbox->stopServices();
    SDL_Quit();
    // The game's workers never stop, so static destructors must not run under them.
    std::_Exit(EXIT_SUCCESS);
}
