#include "Services/core/Routes.h"

#include <algorithm>
#include <charconv>

#include "Services/core/JsonFile.h"
#include "Services/core/RefusalLog.h"
#include "protocol/LobbyCommands.h"

namespace services {

std::string Request::text(const std::string& name) const {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string Request::header(const std::string& name) const {
    const auto found = headers.find(lowerCase(name));
    return found == headers.end() ? std::string() : found->second;
}

std::optional<int> Request::number(const std::string& name) const {
    const std::string digits = text(name);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

Json::Value Request::json() const {
    return parseJson(body);
}

Reply Reply::json(const Json::Value& value) {
    return {kStatusOk, compactJson(value), "application/json; charset=utf-8"};
}

Routes::HttpRoutes::const_iterator Routes::routeOf(const Request& request) const {
    const Method method = request.method == Method::Head ? Method::Get : request.method;
    auto route = m_http.find({method, request.path});
    if (route == m_http.end()) route = m_http.find({method, request.path.substr(0, request.path.rfind('/') + 1)});
    return route;
}

size_t Routes::serviceOf(const Request& request) const {
    const auto route = routeOf(request);
    return route == m_http.end() ? m_services + 1 : route->second.service;
}

Reply Routes::answer(const Request& request) {
    const auto route = routeOf(request);
    if (route == m_http.end()) return Reply::error(kStatusNotFound);
    Reply reply = request.method == Method::Head && route->second.effect == Effect::Stores
                      ? Reply::refusal(kStatusMethodNotAllowed, "HEAD is not answered where a GET may store")
                      : [&] {
                            const std::lock_guard lock(*route->second.lock);
                            return route->second.handler(request);
                        }();
    if (reply.refused) RefusalLog::instance().refused(request.path, reply.body);
    return reply;
}

std::optional<protocol::Packet> Routes::answer(const protocol::Packet& request) {
    const auto route = m_lobby.find(request.subId);
    if (request.mainId != protocol::kMainLobby || route == m_lobby.end()) return std::nullopt;
    const std::lock_guard lock(*route->second.lock);
    return route->second.handler(request.body);
}

}  // namespace services
