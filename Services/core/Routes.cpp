#include "Services/core/Routes.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "Services/core/JsonFile.h"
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

Reply Routes::answer(const Request& request) {
    const std::lock_guard lock(m_mutex);
    auto route = m_http.find({request.method, request.path});
    if (route == m_http.end())
        route = m_http.find({request.method, request.path.substr(0, request.path.rfind('/') + 1)});
    if (route == m_http.end()) return Reply::error(kStatusNotFound);
    Reply reply = route->second(request);
    if (reply.refused) std::cerr << "services: refused " << request.path << ": " << reply.body << '\n';
    return reply;
}

std::optional<protocol::Packet> Routes::answer(const protocol::Packet& request) {
    const std::lock_guard lock(m_mutex);
    const auto route = m_lobby.find(request.subId);
    if (request.mainId != protocol::kMainLobby || route == m_lobby.end()) return std::nullopt;
    return route->second(request.body);
}

}  // namespace services
