// The newest version of the game: this build's, unless "versions.json" names another for the channel, as in
// {"1": {"latestVersion": "1.1.0", "updateType": 2}}.
#include <limits>

#include "Services/core/Bounds.h"
#include "Services/handlers/Handlers.h"

namespace services {

void addVersionService(Routes& routes, const Context& context) {
    routes.get("/version/queryMaxVersion", [channels = context.open("versions.json")](const Request& request) {
        if (auto refusal = checkNumber(request, "channelId", 0, std::numeric_limits<int>::max(), Need::Optional)) {
            return *refusal;
        }
        const Json::Value& announced = (*channels)[request.text("channelId")];
        Json::Value answer;
        answer["data"]["latestVersion"] = announced.get("latestVersion", TIDELORN_VERSION);
        answer["data"]["updateType"] = announced.get("updateType", 0);
        return Reply::json(answer);
    });
}

}  // namespace services
