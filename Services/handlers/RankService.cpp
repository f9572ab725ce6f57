// Keeps what each device reports for the two rank boards: its name, its head and its last value of each recent day.
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

constexpr int kTypeReport = 1;
constexpr size_t kDaysKept = 15;  // Enough for this week and the last.

Reply report(JsonFile& players, const Request& request, std::time_t now) {
    const std::string device = request.text("strIDFA");
    const auto feat = request.number("feat");
    if (device.empty() || !feat) return Reply::error(kStatusBadRequest);

    Json::Value player = players[device];
    player["name"] = request.text("name");
    player["head"] = request.number("head").value_or(0);
    Json::Value& days = player["days"];
    days[dayOf(now)] = *feat;
    while (days.size() > kDaysKept) days.removeMember(days.begin().name());
    return Reply::stored(players.put(device, player));
}

void addBoard(Routes& routes, const Context& context, const std::string& path, const std::string& fileName) {
    routes.get(path, [players = context.open(fileName), &context](const Request& request) {
        if (request.number("type") == kTypeReport) return report(*players, request, context.now());
        return Reply::error(kStatusBadRequest);
    });
}

}  // namespace

void addRankService(Routes& routes, const Context& context) {
    addBoard(routes, context, "/rankQianScore/daysApi1", "feat-ranks.json");
    addBoard(routes, context, "/rankQianScore/daysApi2", "medal-ranks.json");
}

}  // namespace services
