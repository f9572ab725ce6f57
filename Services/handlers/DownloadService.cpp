// Serves the files that lie directly in the data folder's "downloads"; the game prefers them to its packaged ones.
#include <fcntl.h>
#include <sys/stat.h>

#include "Services/handlers/Handlers.h"

namespace services {
namespace {

// The game's files are far smaller. A file is sent as it goes out, so that clients that read slowly or never cost
// no memory for it.
constexpr uintmax_t kMostDownloadSize = 16 << 20;

}  // namespace

void addDownloadService(Routes& routes, const Context& context) {
    routes.get("/reef2OnlineQX/", [&context](const Request& request) {
        const auto file = context.dataFolder / kDownloadFolder / std::filesystem::path(request.path).filename();
        auto opened =
            std::make_shared<protocol::Descriptor>(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (!*opened || fstat(opened->get(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return Reply::error(kStatusNotFound);
        }
        if (static_cast<uintmax_t>(status.st_size) > kMostDownloadSize) {
            return Reply::refusal(kStatusFailed,
                                  "the file is larger than " + std::to_string(kMostDownloadSize) + " bytes");
        }
        Reply reply{kStatusOk, "", "application/octet-stream"};
        reply.file = std::move(opened);
        reply.fileBytes = static_cast<size_t>(status.st_size);
        return reply;
    });
}

}  // namespace services
