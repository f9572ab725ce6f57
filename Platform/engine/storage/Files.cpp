#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Folders {
    std::string assetRoot;
    std::string writable;
    std::vector<std::string> searchPaths;
    std::set<std::string> unsynced;
    // The saves whose latest write failed, by the number of that write. A write that succeeds takes its save off.
    std::map<std::string, uint64_t, std::less<>> failing;
    uint64_t saveWrites = 0;
    uint64_t frame = 0;  // For the writes that the frame queues.
    bool finishedWithinFrame = false;
};

Folders& folders() {
    static auto* instance = new Folders;
    return *instance;
}

class Descriptor {
public:
    Descriptor(const std::string& path, int flags) : m_number(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_number >= 0) close(m_number);
    }

    bool isOpen() const { return m_number >= 0; }
    void sync() const { fsync(m_number); }
    off_t size() const { return isOpen() ? lseek(m_number, 0, SEEK_END) : -1; }
    bool cutTo(off_t size) const { return size >= 0 && ftruncate(m_number, size) == 0; }

    bool writeAll(std::string_view data) const {
        while (isOpen() && !data.empty()) {
            const ssize_t written = write(m_number, data.data(), data.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) data.remove_prefix(written);
        }
        return isOpen();
    }

    std::optional<std::string> readAll() const {
        std::string data;
        for (char block[1 << 14];;) {
            const ssize_t count = ::read(m_number, block, sizeof block);
            if (count == 0) return data;
            if (count > 0) data.append(block, count);
            if (count < 0 && errno != EINTR) return std::nullopt;
        }
    }

private:
    int m_number;
};

std::string withSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

bool isFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string savePath(std::string_view name) {
    return folders().writable + std::string(name);
}

// By a temporary file renamed over the old one; the error number, or 0.
int writeWhole(const std::string& path, std::string_view data) {
    const std::string temporary = path + ".tmp";
    const bool written = Descriptor(temporary, O_WRONLY | O_CREAT | O_TRUNC).writeAll(data);
    if (written && rename(temporary.c_str(), path.c_str()) == 0) return 0;
    const int error = errno != 0 ? errno : EIO;
    unlink(temporary.c_str());
    return error;
}

// A save asked for and not yet written.
struct Write {
    std::string name, path, data;
    uint64_t number = 0, frame = 0;
};

// One thread, which knows nothing of the game: it writes whole files in the order they were handed over, and tells
// which of them reached the disk. The game learns that only when it waits for them, at points of its own, so that
// what it does never depends on how fast the thread was.
class SaveWriter {
public:
    struct Outcome {
        std::string name, path;
        uint64_t number = 0;
        int error = 0;  // 0 when written.
    };
    static constexpr uint64_t kEveryFrame = std::numeric_limits<uint64_t>::max();

    static SaveWriter& instance() {
        static auto* writer = new SaveWriter;
        return *writer;
    }

    void hand(std::vector<Write> writes) {
        if (writes.empty()) return;
        const std::lock_guard lock(m_mutex);
        for (Write& write : writes) m_queue.push_back(std::move(write));
        m_changed.notify_all();
    }

    // Waits until every write of the frames before `frame` is done, and hands over their outcomes in order.
    std::vector<Outcome> settle(uint64_t frame) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] {
            return (m_queue.empty() || m_queue.front().frame >= frame) && (!m_writing || m_writing->frame >= frame);
        });
        const auto later = std::ranges::find_if(m_outcomes, [&](const auto& outcome) { return outcome.second >= frame; });
        std::vector<Outcome> outcomes;
        for (auto each = m_outcomes.begin(); each != later; ++each) outcomes.push_back(std::move(each->first));
        m_outcomes.erase(m_outcomes.begin(), later);
        return outcomes;
    }

    // Waits until no write of the file is left.
    void waitFor(const std::string& path) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] {
            return std::ranges::none_of(m_queue, [&](const Write& write) { return write.path == path; }) &&
                   (!m_writing || m_writing->path != path);
        });
    }

private:
    SaveWriter() {
        std::thread([this] { run(); }).detach();
        // A game that ends without shutting down still leaves what it asked for on disk.
        std::atexit([] { Files::finishSaves(); });
    }

    [[noreturn]] void run() {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty(); });
            m_writing = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();

            const int error = writeWhole(m_writing->path, m_writing->data);

            lock.lock();
            m_outcomes.push_back(
                {{std::move(m_writing->name), std::move(m_writing->path), m_writing->number, error}, m_writing->frame});
            m_writing.reset();
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Write> m_queue;
    std::optional<Write> m_writing;  // Its path and data are read outside the lock, and only there.
    std::vector<std::pair<Outcome, uint64_t>> m_outcomes;  // With the frame of each.
};

// The saves that this frame asked for, the latest of each file, handed to the writer when the frame ends: the disk
// then holds, file by file, what the last frame or the frame before left, and a state from within a frame only while
// a frame that had to write at once goes on.
std::vector<Write>& held() {
    static auto* writes = new std::vector<Write>;
    return *writes;
}

void handOverHeld() {
    SaveWriter::instance().hand(std::exchange(held(), {}));
}

// A save that goes on failing, as the settings would every frame on a full disk, is logged when it starts failing
// and when it is written again.
void noteOutcome(std::string_view name, const std::string& path, uint64_t number, int error) {
    Folders& all = folders();
    const auto failed = all.failing.find(name);
    if (error == 0) {
        if (failed == all.failing.end()) return;
        log("written again: ", path);
        all.failing.erase(failed);
        return;
    }
    if (failed == all.failing.end()) log("cannot write ", path, ": ", std::strerror(error));
    all.failing.insert_or_assign(std::string(name), number);
}

void settleSaves(uint64_t frame) {
    for (const auto& outcome : SaveWriter::instance().settle(frame))
        noteOutcome(outcome.name, outcome.path, outcome.number, outcome.error);
}

bool countSaveWrite(std::string_view name, const std::string& path, int error) {
    noteOutcome(name, path, ++folders().saveWrites, error);
    return error == 0;
}

}  // namespace

void Files::setAssetRoot(const std::string& folder) {
    folders().assetRoot = withSlash(std::filesystem::absolute(folder));
    folders().searchPaths = {folders().assetRoot};
}

bool Files::setWritableFolder(const std::string& folder) {
    finishSaves();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    folders().writable = withSlash(std::filesystem::absolute(folder, error));
    const std::string probe = savePath(".writable");
    const bool writable = Descriptor(probe, O_WRONLY | O_CREAT).isOpen();
    unlink(probe.c_str());
    return writable;
}

const std::string& Files::writableFolder() {
    return folders().writable;
}

void Files::addSearchPath(const std::string& folder) {
    folders().searchPaths.push_back(withSlash(folder.starts_with('/') ? folder : folders().assetRoot + folder));
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    const std::vector<std::string> copy = paths;
    folders().searchPaths.clear();
    for (const std::string& folder : copy) addSearchPath(folder);
}

const std::vector<std::string>& Files::searchPaths() {
    return folders().searchPaths;
}

std::optional<std::string> Files::find(std::string_view name) {
    if (name.starts_with('/')) return isFile(std::string(name)) ? std::optional<std::string>(name) : std::nullopt;
    for (const std::string& folder : folders().searchPaths) {
        if (std::string path = folder + std::string(name); isFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Files::readIfPresent(std::string_view name) {
    const auto path = find(name);
    return path ? readPath(*path) : std::nullopt;
}

std::optional<std::string> Files::read(std::string_view name) {
    auto data = readIfPresent(name);
    if (!data) reportMissing("file", name);
    return data;
}

std::optional<std::string> Files::readSave(std::string_view name) {
    const std::string path = savePath(name);
    if (const auto asked = std::ranges::find(held(), path, &Write::path); asked != held().end()) return asked->data;
    SaveWriter::instance().waitFor(path);
    return readPath(path);
}

bool Files::writeSave(std::string_view name, std::string_view data) {
    finishSaves();
    const std::string& path = *folders().unsynced.insert(savePath(name)).first;
    return countSaveWrite(name, path, writeWhole(path, data));
}

bool Files::appendSave(std::string_view name, std::string_view data) {
    finishSaves();
    const std::string& path = *folders().unsynced.insert(savePath(name)).first;
    const Descriptor file(path, O_WRONLY | O_CREAT | O_APPEND);
    const off_t size = file.size();
    if (file.writeAll(data)) return countSaveWrite(name, path, 0);
    // Part of a record, as a full disk leaves it, would shift every record after it: the file keeps its old length.
    const int error = errno;
    file.cutTo(size);
    return countSaveWrite(name, path, error != 0 ? error : EIO);
}

void Files::queueSave(std::string_view name, std::string data) {
    Folders& all = folders();
    const std::string& path = *all.unsynced.insert(savePath(name)).first;
    const uint64_t number = ++all.saveWrites;
    const auto earlier = std::ranges::find(held(), path, &Write::path);
    if (earlier != held().end()) {
        earlier->data = std::move(data);
        earlier->number = number;
    } else {
        held().push_back({.name = std::string(name), .path = path, .data = std::move(data), .number = number,
                          .frame = all.frame});
    }
}

void Files::endFrame() {
    Folders& all = folders();
    settleSaves(all.frame++);
    handOverHeld();
    // A frame that had to write at once has left a state from within itself on disk: it ends with its own.
    if (std::exchange(all.finishedWithinFrame, false)) settleSaves(SaveWriter::kEveryFrame);
}

void Files::finishSaves() {
    folders().finishedWithinFrame |= !held().empty();
    handOverHeld();
    settleSaves(SaveWriter::kEveryFrame);
}

uint64_t Files::saveMark() {
    return folders().saveWrites;
}

std::vector<std::string> Files::savesFailedSince(uint64_t mark) {
    finishSaves();
    std::vector<std::string> names;
    for (const auto& [name, write] : folders().failing) {
        if (write > mark) names.push_back(name);
    }
    return names;
}

bool Files::isSaved(std::string_view name) {
    return !folders().failing.contains(name);
}

void Files::removeSave(std::string_view name) {
    finishSaves();
    unlink(savePath(name).c_str());
    if (const auto failed = folders().failing.find(name); failed != folders().failing.end())
        folders().failing.erase(failed);
}

void Files::setAsideBadSave(std::string_view name) {
    finishSaves();
    const std::string path = savePath(name);
    if (rename(path.c_str(), (path + ".bad").c_str()) == 0) log("cannot read ", path, "; kept as ", name, ".bad");
}

void Files::syncSaves() {
    finishSaves();
    if (folders().unsynced.empty()) return;
    for (const std::string& path : std::exchange(folders().unsynced, {})) Descriptor(path, O_RDONLY).sync();
    Descriptor(folders().writable, O_RDONLY).sync();
}

std::optional<std::string> Files::readPath(const std::string& path) {
    const Descriptor file(path, O_RDONLY);
    return file.isOpen() ? file.readAll() : std::nullopt;
}

bool Files::writePath(const std::string& path, std::string_view data) {
    const int error = writeWhole(path, data);
    if (error != 0) log("cannot write ", path, ": ", std::strerror(error));
    return error == 0;
}

}  // namespace engine
