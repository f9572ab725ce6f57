/*
 * Reads, writes and lists files for the steps of the baker. Failures come back as an empty
 * optional, false or a shorter list rather than as exceptions from opening or reading, so the
 * callers decide what to report.
 */
#include "bake/core/Disk.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace bake {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const Path& path) {
    std::error_code error;
    std::ifstream in(path, std::ios::binary);
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // An empty file passes, since reading no bytes succeeds, and so differs from a missing one.
    if (!in.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool writeFile(const Path& path, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The thread's id keeps two writers of one path apart, and staying in the same folder lets the
    // rename work within one file system.
    const Path temporary = path.string() + ".part" + std::to_string(gettid());
    std::ofstream out(temporary, std::ios::binary);
    out.write(bytes.data(), std::ssize(bytes));
    // Closing writes the last buffered bytes, so it must come before the test of `out`.
    out.close();
    if (out) fs::rename(temporary, path, error);
    if (out && !error) return true;
    fs::remove(temporary, error);
    return false;
}

std::vector<Path> findFiles(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, and sorting makes runs repeatable.
    std::ranges::sort(files);
    return files;
}

std::optional<Json::Value> readJson(const Path& path, std::string& error) {
    std::ifstream in(path);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["rejectDupKeys"] = true;
    builder["failIfExtra"] = true;
    Json::Value root;
    if (Json::parseFromStream(builder, in, &root, &error)) return root;
    std::ranges::replace(error, '\n', ' ');
    return std::nullopt;
}

}  // namespace bake
