#include "Services/core/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Services/core/ChangeLog.h"
#include "protocol/Descriptor.h"

namespace services {
namespace {

constexpr mode_t kOwnerOnly = 0600;

bool writeWhole(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool replaceFile(const std::filesystem::path& path, std::string_view text, const std::function<bool()>& beforeRename,
                 bool* renamed) {
    if (renamed) *renamed = false;
    const std::string temporary = path.string() + ".tmp";
    // One left by a write that was cut short, or put there by someone else, who may hold it open: never reused.
    ::unlink(temporary.c_str());
    const protocol::Descriptor file(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
    if (!file) return false;
    // The mode given to open() could have been narrowed by the umask, never widened.
    if (fchmod(file.get(), kOwnerOnly) != 0 || !writeWhole(file.get(), text) || fsync(file.get()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    if ((beforeRename && !beforeRename()) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (renamed) *renamed = true;
    return syncFolder(path.parent_path());
}

}  // namespace services
