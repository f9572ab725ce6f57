// Who answers what: HTTP paths and lobby sub-commands, each with its handler.
// The handlers of one service run one at a time, whichever thread the request came on, so they need no locks of their
// own; those of different services run side by side.
#pragma once

#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "protocol/Descriptor.h"
#include "protocol/PacketCodec.h"

namespace services {

inline constexpr int kStatusOk = 200;
inline constexpr int kStatusBadRequest = 400;
inline constexpr int kStatusForbidden = 403;
inline constexpr int kStatusNotFound = 404;
inline constexpr int kStatusMethodNotAllowed = 405;
inline constexpr int kStatusConflict = 409;
inline constexpr int kStatusFailed = 500;

// HEAD is answered as GET without the body, and only on paths whose GET stores nothing.
enum class Method { Get, Head, Post };

// Whether a GET handler may change what a service keeps.
enum class Effect { ReadsOnly, Stores };

// Header names are compared in lower case.
std::string lowerCase(std::string_view text);

struct Request {
    Method method = Method::Get;
    std::string path;
    std::map<std::string, std::string> query;    // Decoded.
    std::map<std::string, std::string> headers;  // By lower-case name.
    std::string body;

    // A query parameter: empty when it is missing, and nothing when it is not a number.
    std::string text(const std::string& name) const;
    std::optional<int> number(const std::string& name) const;
    // A header, by its name in any case; empty when it is missing.
    std::string header(const std::string& name) const;

    // The body; null when it does not parse.
    Json::Value json() const;
};

struct Reply {
    int status = kStatusOk;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    bool refused = false;  // The body says why; the routes log it.
    // An answer sent from a file, as it goes out, in place of the body: never held whole in memory.
    std::shared_ptr<protocol::Descriptor> file;
    size_t fileBytes = 0;

    static Reply text(std::string body) { return {kStatusOk, std::move(body)}; }
    static Reply json(const Json::Value& value);
    static Reply error(int status) { return {status}; }
    // A request that breaks a rule of its service.
    static Reply refusal(int status, std::string reason) {
        return {status, std::move(reason), "text/plain; charset=utf-8", true};
    }

    // "success", or a failure when the request could not be stored.
    static Reply stored(bool succeeded) { return succeeded ? text("success") : error(kStatusFailed); }
};

class Routes {
public:
    using HttpHandler = std::function<Reply(const Request&)>;
    using LobbyHandler = std::function<protocol::Packet(const protocol::Bytes& body)>;

    // The routes added after this belong to a new service, with a lock of its own.
    void beginService() {
        m_serviceLock = std::make_shared<std::mutex>();
        ++m_services;
    }
    // Services are numbered in the order they begin, those added before any from 0; a request that no route takes
    // counts as one more.
    size_t serviceCount() const { return m_services + 2; }
    size_t serviceOf(const Request& request) const;

    // A path that ends in a slash also takes the names directly below it.
    void get(const std::string& path, HttpHandler handler, Effect effect = Effect::ReadsOnly) {
        m_http[{Method::Get, path}] = {std::move(handler), m_serviceLock, effect, m_services};
    }
    void post(const std::string& path, HttpHandler handler) {
        m_http[{Method::Post, path}] = {std::move(handler), m_serviceLock, Effect::Stores, m_services};
    }
    void lobby(uint16_t subId, LobbyHandler handler) { m_lobby[subId] = {std::move(handler), m_serviceLock}; }

    // A refusal is logged here, once, with its reason.
    Reply answer(const Request& request);

    // Nothing for a packet that nobody handles.
    std::optional<protocol::Packet> answer(const protocol::Packet& request);

private:
    struct HttpRoute {
        HttpHandler handler;
        std::shared_ptr<std::mutex> lock;
        Effect effect;
        size_t service;
    };
    struct LobbyRoute {
        LobbyHandler handler;
        std::shared_ptr<std::mutex> lock;
    };

    // The routes are all added before the first request comes, and only read after.
    std::shared_ptr<std::mutex> m_serviceLock = std::make_shared<std::mutex>();
    std::map<std::pair<Method, std::string>, HttpRoute> m_http;
    std::map<uint16_t, LobbyRoute> m_lobby;
    size_t m_services = 0;

    using HttpRoutes = std::map<std::pair<Method, std::string>, HttpRoute>;
    HttpRoutes::const_iterator routeOf(const Request& request) const;
};

}  // namespace services
