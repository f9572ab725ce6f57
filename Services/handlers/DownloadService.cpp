// Serves the files that lie directly in the data folder's "downloads"; the game prefers them to its packaged ones.
#include "Services/core/StateText.h"
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

// The game's files are far smaller, and the server sends no larger answer.
constexpr uintmax_t kMostDownloadSize = 16 << 20;

}  // namespace

void addDownloadService(Routes& routes, const Context& context) {
    routes.get("/reef2OnlineQX/", [&context](const Request& request) {
        const auto file = context.dataFolder / kDownloadFolder / std::filesystem::path(request.path).filename();
        std::error_code error;
        if (const auto size = std::filesystem::file_size(file, error); !error && size > kMostDownloadSize) {
            return Reply::refusal(kStatusFailed,
                                  "the file is larger than " + std::to_string(kMostDownloadSize) + " bytes");
        }
        FileText data = readBounded(file, kMostDownloadSize);
        if (data.state != FileText::State::Whole) return Reply::error(kStatusNotFound);
        return Reply{kStatusOk, std::move(data.text), "application/octet-stream"};
    });
}

}  // namespace services
