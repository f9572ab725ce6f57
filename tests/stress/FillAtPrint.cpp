// Preloaded into the game by tools/stress, it fills the disk of a folder at the first line that the driver prints,
// leaving TIDELORN_FREE_PAGES pages free (TIDELORN_FILL_FOLDER=FOLDER, where the filler file goes), so that a claim
// or a purchase that follows the print meets a disk at exactly that fill level.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kFiller[] = "/filler";
std::atomic<bool> filled{false};

void fill() {
    const char* folder = std::getenv("TIDELORN_FILL_FOLDER");
    const char* pages = std::getenv("TIDELORN_FREE_PAGES");
    if (!folder || !pages || filled.exchange(true)) return;
    struct statvfs disk {};
    if (statvfs(folder, &disk) != 0) return;
    const long long keep = std::atoll(pages);
    const long long take = static_cast<long long>(disk.f_bavail) - keep;
    if (take <= 0) return;
    const int file = open((std::string(folder) + kFiller).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    [[maybe_unused]] const int result = posix_fallocate(file, 0, take * static_cast<long long>(disk.f_frsize));
    ::close(file);
}

}  // namespace

extern "C" {

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = reinterpret_cast<size_t (*)(const void*, size_t, size_t, FILE*)>(dlsym(RTLD_NEXT, "fwrite"));
    if (stream == stdout && size * count > 1) fill();
    return real(data, size, count, stream);
}
}
