// Serves the files that lie directly in the data folder's "downloads"; the game prefers them to its packaged ones.
#include "Services/handlers/Handlers.h"

namespace services {

void addDownloadService(Routes& routes, const Context& context) {
    routes.get("/reef2OnlineQX/", [&context](const Request& request) {
        auto data = readFile(context.dataFolder / kDownloadFolder / std::filesystem::path(request.path).filename());
        if (!data) return Reply::error(kStatusNotFound);
        return Reply{kStatusOk, std::move(*data), "application/octet-stream"};
    });
}

}  // namespace services
