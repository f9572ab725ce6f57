/*
 * Prepares everything the desktop game runs on, then starts it and tells it when it goes to the
 * background or returns. The folders must be claimed first, because starting the services and the
 * host uses the writable folder. The choice between no services, remote ones and ones inside this
 * process is made once, and its result is left in the shared settings and in m_services. Purchases
 * come back from the host as an open and then a book, which go straight to the services in this
 * process or over HTTP to the order service.
 */
#include "desktop/Sandbox.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <filesystem>

#include "Services/core/BookingKey.h"
#include "Services/core/RefusalLog.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "foundation/app/AppDelegate.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "protocol/LobbyCommands.h"

using namespace engine;
using services::LocalServices;

namespace {

// The data folder's lock file, which holds no save.
constexpr std::string_view kLockName = "lock";
// The services' own folder within the data folder, which holds no save either.
constexpr std::string_view kServicesFolder = "services";

// Beside the executable in the build folder; where the installation put it, relative to the executable, elsewhere.
std::string assetRoot() {
    // Resolving the running executable's own link makes the result independent of the current
    // directory.
    const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    if (std::filesystem::is_directory(folder / "Resources")) return folder / "Resources";
    return (folder / TIDELORN_INSTALLED_CONTENT).lexically_normal();
}

// Without a colon both default ports stand. With one, both ports must follow: "HOST:7000:7001"
// converts two values and passes, "HOST:7000" converts one and is refused, and "HOST:7000:7001x"
// converts three, because the trailing %c catches the leftover character.
bool useRemoteServices(const std::string& address) {
    const size_t colon = address.find(':');
    unsigned tcpPort = protocol::kDefaultTcpPort, httpPort = protocol::kDefaultHttpPort;
    char rest = 0;
    if (colon != std::string::npos && std::sscanf(&address[colon], ":%u:%u%c", &tcpPort, &httpPort, &rest) != 2)
        return false;
    // The range is checked before the casts below narrow the ports to 16 bits, where 65537 would
    // become 1. A colon in first place means an empty host name.
    if (colon == 0 || tcpPort == 0 || httpPort == 0 || tcpPort > UINT16_MAX || httpPort > UINT16_MAX) return false;
    Settings::get().useServicesAt(address.substr(0, colon), static_cast<uint16_t>(tcpPort),
                                  static_cast<uint16_t>(httpPort));
    return true;
}

}  // namespace

// Held until the process ends. Whatever is wrong with the lock is said as what it is.
std::string Sandbox::lockDataFolder(const std::string& dataFolder) {
    const std::string path = Files::writableFolder() + std::string(kLockName);
    struct stat status {};
    // lstat looks at the link itself, so a symbolic link is reported here too. A missing file
    // passes, as the open below creates it.
    if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return "the lock file " + path + " is " + (S_ISDIR(status.st_mode) ? "a folder" : "not a regular file") +
               ": move it away";
    }
    // O_NOFOLLOW refuses a link put there since the check, and O_CLOEXEC keeps a program started
    // by the game from inheriting the descriptor and holding the lock after the game ends.
    const int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lock < 0) return "cannot open the lock file " + path + ": " + std::strerror(errno);
    // The descriptor stays open on purpose, since closing it would release the lock. The kernel
    // drops the lock when the process ends, even by a crash, so a lock file left behind does not
    // block the next start.
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) return "";
    if (errno == EWOULDBLOCK) return "another copy of the game is using the data folder " + dataFolder;
    return "cannot lock " + path + ": " + std::strerror(errno);
}

// The lock before anything of the last run is finished or read: a second copy must not touch the first one's saves.
std::string Sandbox::claimFolders(const std::string& dataFolder) {
    Files::setAssetRoot(assetRoot());
    if (std::string error = Files::openWritableFolder(dataFolder); !error.empty()) return error;
    // Both names are registered before the saves are finished and searched below.
    Files::keepOutOfSaves(kLockName);
    Files::keepOutOfSaves(kServicesFolder);
    if (std::string error = lockDataFolder(dataFolder); !error.empty()) return error;
    if (std::string error = Files::finishLastCommit(); !error.empty()) return error;
    return Files::findUnreadableSave();
}

// The bound callbacks hold a plain pointer to the sandbox. It stays valid when the unique_ptr is
// moved, and the sandbox owns the host that keeps them.
std::unique_ptr<Sandbox> Sandbox::start(const Options& options, std::string& error) {
    auto sandbox = std::make_unique<Sandbox>();
    error = sandbox->connect(options);
    if (!error.empty()) return nullptr;
    SandboxHost::OrderDesk orders{std::bind_front(&Sandbox::open, sandbox.get()),
                                  std::bind_front(&Sandbox::book, sandbox.get())};
    // Constructing the host loads the device id from the saves or writes a new one, hence the need
    // for claimed folders.
    sandbox->m_host = std::make_unique<SandboxHost>(std::move(orders), !options.offline);
    Host::install(sandbox->m_host.get());
    return sandbox;
}

// The engine is given only a plain pointer to the host, so it is withdrawn before the members are
// destroyed.
Sandbox::~Sandbox() {
    Host::install(nullptr);
}

// Returns the reason of a failure, or empty. m_services stays null when offline or remote, and the
// order methods choose their way by that.
std::string Sandbox::connect(const Options& options) {
    if (options.offline) {
        Settings::get().useNoServices();
        return "";
    }
    if (!options.services.empty()) {
        if (!useRemoteServices(options.services)) return "--services takes HOST or HOST:TCP_PORT:HTTP_PORT";
        const std::string keyFile = options.bookingKey.empty()
                                        ? LocalServices::bookingKeyFile(Files::writableFolder() + std::string(kServicesFolder)).string()
                                        : options.bookingKey;
        m_bookingKey = services::BookingKey::read(keyFile);
        // A missing key does not stop the start: the game can be played, and only purchases fail.
        if (m_bookingKey.empty()) {
            log("no booking key in ", keyFile, " (missing, damaged or readable by others): purchases cannot be booked");
        }
        return "";
    }
    std::string refusal;
    m_services = LocalServices::start({.dataFolder = Files::writableFolder() + std::string(kServicesFolder), .now = Clock::now}, refusal);
    if (!m_services) {
        // The services' own line must be out before the game stops.
        services::RefusalLog::instance().flush(std::chrono::seconds(1));
        return "the local services refused: " + refusal;
    }
    // The ports are asked of the running services rather than assumed.
    Settings::get().useServicesAt(LocalServices::kHost, m_services->tcpPort(), m_services->httpPort());
    return "";
}

// Nobody waits for this answer. With no services here and no order service address, the order is
// not announced at all.
void Sandbox::open(const std::string& order, int priceInYuan, const std::string& code) {
    if (m_services) {
        m_services->openOrder(order, priceInYuan, code);
    } else if (!Settings::get().orderService.empty()) {
        askOrderService(LocalServices::kOpenOrderPath, order, priceInYuan, code, [](bool) {});
    }
}

// In-process booking calls done before returning; otherwise done runs from the HTTP response.
// After stopServices the second way is taken.
void Sandbox::book(const std::string& order, int priceInYuan, const std::string& code, std::function<void(bool)> done) {
    if (m_services) return done(m_services->bookPaidOrder(order, priceInYuan, code));
    askOrderService(LocalServices::kBookOrderPath, order, priceInYuan, code, std::move(done));
}

// Requests go out one after the other, so that an order is open before it is booked.
void Sandbox::askOrderService(const char* path, const std::string& order, int priceInYuan, const std::string& code,
                              std::function<void(bool)> done) {
    // Encoding keeps a '&' or '=' within an order or code from splitting the query. The price is
    // in whole yuan: the host has already turned 600 fen into 6.
    std::string query = "?orderid=" + KTHttpClient::percentEncode(order) + "&price=" + std::to_string(priceInYuan);
    if (!code.empty()) query += "&code=" + KTHttpClient::percentEncode(code);
    HttpRequest request{Settings::get().orderService + path + query, ""};
    request.headers.push_back(std::string(services::BookingKey::kHeader) + ": " + m_bookingKey);
    sendHttpRequest(std::move(request),
                    [done = std::move(done)](const HttpResponse& response) { done(response.succeeded()); });
}

void Sandbox::launch() {
    Files::setAssetRoot(assetRoot());  // The game builds its search paths from the root alone.
    m_game = std::make_unique<AppDelegate>();
    m_game->applicationDidFinishLaunching();
}

// The exchange stores the new state and compares the old one, so a repeated notice does nothing.
// Before launch the test stops at m_game and leaves the state unchanged.
void Sandbox::setInBackground(bool inBackground) {
    if (!m_game || std::exchange(m_inBackground, inBackground) == inBackground) return;
    // A touch held across the switch is ended first, in either direction.
    Input::touchCancelled();
    inBackground ? m_game->applicationDidEnterBackground() : m_game->applicationWillEnterForeground();
}
