#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// What a commit does to one save.
struct Change {
    std::string name, path;
    std::optional<std::string> data;  // None for a removal.
    uint64_t number = 0;              // Of the latest save asked for.
    bool bothGenerations = false;
};
using Commit = std::vector<Change>;

struct Folders {
    std::string assetRoot;
    std::string writable;
    std::vector<std::string> searchPaths;
    std::set<std::string> unsynced;
    // The saves whose latest commit failed, by the number of their latest save. A commit that succeeds takes its
    // saves off.
    std::map<std::string, uint64_t, std::less<>> failing;
    uint64_t saveWrites = 0;
    bool finishedWithinFrame = false;
    Commit pending;  // Saved since the last commit was made up.
    // The last commit, until it is known to be on disk; one that failed stays, to be merged into the next.
    Commit held;
    bool heldFailed = false;
    bool handedOver = false;  // The writer has the held commit.
    unsigned framesSinceRetry = 0;
    int holds = 0;  // Of SaveTogether.
    bool commitWhenReleased = false;
    bool syncWhenReleased = false;
    std::vector<std::function<void()>> hooks;
    std::set<std::string, std::less<>> bothGenerations;
    bool nextCommitKeepsBoth = false;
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

constexpr std::string_view kJournal = "saves.journal";
constexpr std::string_view kJournalHeading = "tidelorn saves\n";
constexpr std::string_view kPrevious = ".prev";
constexpr unsigned kFramesBetweenRetries = 60;

// The newer change of each file wins.
void mergeInto(Commit& older, Commit&& newer) {
    for (Change& change : newer) {
        const auto same = std::ranges::find(older, change.path, &Change::path);
        if (same != older.end()) {
            // A failed commit that had to keep both generations still has to when a newer text carries it.
            change.bothGenerations |= same->bothGenerations;
            *same = std::move(change);
        } else {
            older.push_back(std::move(change));
        }
    }
}

std::function<void(int)>& stepWatcher() {
    static auto* watch = new std::function<void(int)>;
    return *watch;
}

// Counts the steps of one commit on disk, for a test that stops it between two of them.
class Steps {
public:
    explicit Steps(bool watched = true) : m_watched(watched) {}

    void next() {
        if (m_watched && stepWatcher()) stepWatcher()(m_count);
        ++m_count;
    }

private:
    bool m_watched;
    int m_count = 0;
};

int lastError() {
    return errno != 0 ? errno : EIO;
}

void syncFolder(const std::string& folder) {
    Descriptor(folder, O_RDONLY | O_DIRECTORY).sync();
}

// By a temporary file renamed over the old one; the error number, or 0.
int writeWhole(const std::string& path, std::string_view data, Steps& steps, bool synced) {
    const std::string temporary = path + ".tmp";
    steps.next();
    {
        const Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        errno = 0;
        if (!file.writeAll(data)) {
            const int error = lastError();
            unlink(temporary.c_str());
            return error;
        }
        if (synced) file.sync();
    }
    steps.next();
    if (rename(temporary.c_str(), path.c_str()) == 0) return 0;
    const int error = lastError();
    unlink(temporary.c_str());
    return error;
}

// The file as it is becomes its previous generation, by a second name, so that the file itself is never absent.
int keepGeneration(const std::string& path, Steps& steps) {
    const std::string previous = path + std::string(kPrevious);
    const std::string temporary = previous + ".tmp";
    steps.next();
    if (link(path.c_str(), temporary.c_str()) != 0) {
        if (errno == ENOENT) return 0;
        if (errno != EEXIST) return lastError();
        unlink(temporary.c_str());
        if (link(path.c_str(), temporary.c_str()) != 0) return lastError();
    }
    steps.next();
    if (rename(temporary.c_str(), previous.c_str()) == 0) return 0;
    const int error = lastError();
    unlink(temporary.c_str());
    return error;
}

int removeWhole(const std::string& path) {
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : lastError();
}

int applyChange(const Change& change, Steps& steps, bool synced) {
    const std::string previous = change.path + std::string(kPrevious);
    if (!change.data) {
        steps.next();
        if (const int error = removeWhole(previous)) return error;
        steps.next();
        return removeWhole(change.path);
    }
    const int kept =
        change.bothGenerations ? writeWhole(previous, *change.data, steps, synced) : keepGeneration(change.path, steps);
    return kept != 0 ? kept : writeWhole(change.path, *change.data, steps, synced);
}

uint64_t checksum(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return hash;
}

// Each change: a line "write NAME_LENGTH DATA_LENGTH BOTH" or "remove NAME_LENGTH", the name, the data, a line end;
// then "end BODY_LENGTH CHECKSUM", which only a whole journal has.
std::string journalText(const Commit& commit) {
    std::string body(kJournalHeading);
    for (const Change& change : commit) {
        char line[96];
        if (change.data) {
            std::snprintf(line, sizeof line, "write %zu %zu %d\n", change.name.size(), change.data->size(),
                          change.bothGenerations ? 1 : 0);
        } else {
            std::snprintf(line, sizeof line, "remove %zu\n", change.name.size());
        }
        body += line;
        body += change.name;
        if (change.data) body += *change.data;
        body += '\n';
    }
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %016llx\n", body.size(), static_cast<unsigned long long>(checksum(body)));
    return body + end;
}

// Reads numbers and words off the front of a journal.
class JournalScan {
public:
    explicit JournalScan(std::string_view text) : m_text(text) {}

    bool word(std::string_view expected) {
        if (!m_text.starts_with(expected)) return false;
        m_text.remove_prefix(expected.size());
        return true;
    }
    std::optional<uint64_t> number(int base = 10) {
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(m_text.data(), m_text.data() + m_text.size(), value, base);
        if (error != std::errc{}) return std::nullopt;
        m_text.remove_prefix(end - m_text.data());
        return value;
    }
    std::optional<std::string_view> bytes(uint64_t count) {
        if (count > m_text.size()) return std::nullopt;
        const std::string_view taken = m_text.substr(0, count);
        m_text.remove_prefix(count);
        return taken;
    }
    bool atEnd() const { return m_text.empty(); }

private:
    std::string_view m_text;
};

// The commit of a whole journal; none for a torn or damaged one.
std::optional<Commit> parseJournal(std::string_view text, const std::string& folder) {
    const size_t endLine = text.rfind("end ", text.size() >= 5 ? text.size() - 5 : 0);
    if (endLine == std::string_view::npos || !text.ends_with('\n')) return std::nullopt;
    JournalScan trailer(text.substr(endLine));
    const auto length = trailer.word("end ") ? trailer.number() : std::nullopt;
    const auto sum = length && trailer.word(" ") ? trailer.number(16) : std::nullopt;
    if (!sum || !trailer.word("\n") || !trailer.atEnd() || *length != endLine ||
        *sum != checksum(text.substr(0, endLine)))
        return std::nullopt;

    JournalScan scan(text.substr(0, endLine));
    if (!scan.word(kJournalHeading)) return std::nullopt;
    Commit commit;
    while (!scan.atEnd()) {
        Change change;
        std::optional<uint64_t> nameSize, dataSize, both = 0;
        if (scan.word("write ")) {
            nameSize = scan.number();
            dataSize = scan.word(" ") ? scan.number() : std::nullopt;
            both = scan.word(" ") ? scan.number() : std::nullopt;
        } else if (scan.word("remove ")) {
            nameSize = scan.number();
        }
        if (!nameSize || !both || !scan.word("\n")) return std::nullopt;
        const auto name = scan.bytes(*nameSize);
        const auto data = dataSize ? scan.bytes(*dataSize) : std::optional<std::string_view>("");
        if (!name || !data || name->empty() || !scan.word("\n")) return std::nullopt;
        change.name = std::string(*name);
        change.path = folder + change.name;
        if (dataSize) change.data = std::string(*data);
        change.bothGenerations = *both != 0;
        commit.push_back(std::move(change));
    }
    return commit;
}

// Puts a commit on disk; the error number, or 0. A journal that stays after a failure is replaced by the next commit,
// which holds this one, or replayed by the next start.
int applyCommit(const Commit& commit, const std::string& folder, bool synced) {
    Steps steps;
    const std::string journal = folder + std::string(kJournal);
    // Writing both generations of one save is two files, too.
    const bool journaled = commit.size() > 1 || (commit.size() == 1 && commit.front().bothGenerations);
    if (journaled) {
        if (const int error = writeWhole(journal, journalText(commit), steps, synced)) return error;
        if (synced) syncFolder(folder);
    }
    for (const Change& change : commit) {
        if (const int error = applyChange(change, steps, synced)) return error;
    }
    if (synced) syncFolder(folder);
    if (journaled) {
        steps.next();
        unlink(journal.c_str());
    }
    return 0;
}

// What a run that ended in the middle of a commit left: a whole journal is applied again, a torn one dropped.
void recoverCommit(const std::string& folder) {
    const std::string journal = folder + std::string(kJournal);
    unlink((journal + ".tmp").c_str());
    const auto text = Files::readPath(journal);
    if (!text) return;
    if (const auto commit = parseJournal(*text, folder)) {
        Steps steps;
        for (const Change& change : *commit) {
            if (const int error = applyChange(change, steps, true)) {
                log("cannot finish the saves of the last run in ", folder, ": ", std::strerror(error));
                return;
            }
        }
        syncFolder(folder);
        log("finished the saves of the last run: ", commit->size(), " files");
    } else {
        log("dropped the torn saves of the last run: ", journal);
    }
    unlink(journal.c_str());
}

// One thread, which knows nothing of the game: it puts one commit at a time on disk and tells whether it got there.
// The game learns that only when it waits for it, at points of its own, so that what it does never depends on how
// fast the thread was.
class SaveWriter {
public:
    static SaveWriter& instance() {
        static auto* writer = new SaveWriter;
        return *writer;
    }

    // The commit is only read, by both threads, until wait() returns.
    void hand(const Commit& commit, std::string folder) {
        const std::lock_guard lock(m_mutex);
        m_commit = &commit;
        m_folder = std::move(folder);
        m_error.reset();
        m_changed.notify_all();
    }

    // The error number of the commit handed over, or 0, once it is done.
    int wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_error.has_value(); });
        return *m_error;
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
            m_changed.wait(lock, [this] { return m_commit != nullptr; });
            const Commit& commit = *std::exchange(m_commit, nullptr);
            const std::string folder = m_folder;
            lock.unlock();
            const int error = applyCommit(commit, folder, false);
            lock.lock();
            m_error = error;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    const Commit* m_commit = nullptr;
    std::string m_folder;
    std::optional<int> m_error = 0;
};

// A save that goes on failing, as the settings would every frame on a full disk, is logged when it starts failing
// and when it is written again.
void noteOutcome(const Change& change, int error) {
    Folders& all = folders();
    const auto failed = all.failing.find(change.name);
    if (error == 0) {
        if (failed == all.failing.end()) return;
        log("written again: ", change.path);
        all.failing.erase(failed);
        return;
    }
    if (failed == all.failing.end()) log("cannot write ", change.path, ": ", std::strerror(error));
    all.failing.insert_or_assign(change.name, change.number);
}

void noteCommit(int error) {
    Folders& all = folders();
    for (const Change& change : all.held) noteOutcome(change, error);
    all.heldFailed = error != 0;
    if (error == 0) all.held.clear();
}

// Waits for the commit that the writer has, if any.
void settleHeld() {
    Folders& all = folders();
    if (!std::exchange(all.handedOver, false)) return;
    noteCommit(SaveWriter::instance().wait());
}

// Everything saved since the last commit, with the last one if it failed, becomes the held commit; whether anything
// was saved since.
bool makeUpCommit() {
    Folders& all = folders();
    for (const auto& hook : std::vector(all.hooks)) hook();
    for (Change& change : all.pending) {
        change.bothGenerations = all.nextCommitKeepsBoth || all.bothGenerations.contains(change.name);
        all.unsynced.insert(change.path);
    }
    if (!all.pending.empty()) all.nextCommitKeepsBoth = false;
    if (!all.heldFailed) all.held.clear();
    const bool saved = !all.pending.empty();
    mergeInto(all.held, std::exchange(all.pending, {}));
    return saved;
}

bool commitAtOnce(bool synced) {
    Folders& all = folders();
    if (all.holds > 0) {
        all.commitWhenReleased = true;
        all.syncWhenReleased |= synced;
        return true;
    }
    settleHeld();
    all.finishedWithinFrame |= !all.pending.empty();
    makeUpCommit();
    if (all.held.empty()) return true;
    noteCommit(applyCommit(all.held, all.writable, synced));
    return !all.heldFailed;
}

const Change* askedFor(std::string_view name) {
    const std::string path = savePath(name);
    for (const Commit* commit : {&folders().pending, &folders().held}) {
        if (const auto asked = std::ranges::find(*commit, path, &Change::path); asked != commit->end()) return &*asked;
    }
    return nullptr;
}

void setAside(const std::string& path) {
    if (rename(path.c_str(), (path + ".bad").c_str()) == 0) log("cannot read ", path, "; kept as ", path, ".bad");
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
    recoverCommit(folders().writable);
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
    if (const Change* asked = askedFor(name)) return asked->data;
    return readPath(savePath(name));
}

std::optional<std::string> Files::readGoodSave(std::string_view name,
                                               const std::function<bool(std::string_view)>& isGood, bool* damaged) {
    if (damaged) *damaged = false;
    if (const Change* asked = askedFor(name)) return asked->data;
    const std::string path = savePath(name);
    for (const std::string& generation : {path, path + std::string(kPrevious)}) {
        auto text = readPath(generation);
        if (!text) continue;
        if (!text->empty() && (!isGood || isGood(*text))) return text;
        setAside(generation);
        if (damaged) *damaged = true;
    }
    return std::nullopt;
}

bool Files::writeSave(std::string_view name, std::string_view data) {
    queueSave(name, std::string(data));
    return commitAtOnce(false);
}

bool Files::appendSave(std::string_view name, std::string_view data) {
    std::string text = readSave(name).value_or("");
    text += data;
    return writeSave(name, text);
}

void Files::removeSave(std::string_view name) {
    queueSave(name, {});
    folders().pending.back().data.reset();
    commitAtOnce(false);
}

void Files::queueSave(std::string_view name, std::string data) {
    Folders& all = folders();
    const std::string path = savePath(name);
    const uint64_t number = ++all.saveWrites;
    // Moved to the end, so that a removal just asked for is the last change.
    if (const auto earlier = std::ranges::find(all.pending, path, &Change::path); earlier != all.pending.end())
        all.pending.erase(earlier);
    all.pending.push_back({.name = std::string(name), .path = path, .data = std::move(data), .number = number});
}

void Files::endFrame() {
    Folders& all = folders();
    settleHeld();
    // A commit that failed is tried again with the next one, or alone now and then.
    const bool retry = all.heldFailed && ++all.framesSinceRetry >= kFramesBetweenRetries;
    const bool saved = makeUpCommit();
    if (all.held.empty() || (all.heldFailed && !saved && !retry)) {
        all.finishedWithinFrame = false;
        return;
    }
    all.framesSinceRetry = 0;
    SaveWriter::instance().hand(all.held, all.writable);
    all.handedOver = true;
    // A frame that had to commit at once has left a state from within itself on disk: it ends with its own.
    if (std::exchange(all.finishedWithinFrame, false)) settleHeld();
}

bool Files::finishSaves() {
    return commitAtOnce(false);
}

void Files::addCommitHook(std::function<void()> hook) {
    folders().hooks.push_back(std::move(hook));
}

void Files::keepBothGenerations(std::string_view name) {
    folders().bothGenerations.emplace(name);
}

void Files::keepBothGenerationsOfNextCommit() {
    folders().nextCommitKeepsBoth = true;
}

uint64_t Files::saveMark() {
    return folders().saveWrites;
}

std::vector<std::string> Files::savesFailedSince(uint64_t mark) {
    settleHeld();
    std::vector<std::string> names;
    for (const auto& [name, write] : folders().failing) {
        if (write > mark) names.push_back(name);
    }
    return names;
}

bool Files::isSaved(std::string_view name) {
    return !folders().failing.contains(name);
}

// Neither generation of a save that is not held is touched by the writer.
bool Files::setAsideBadSave(std::string_view name) {
    if (askedFor(name)) return false;
    const std::string path = savePath(name);
    const std::string newest = isFile(path) ? path : path + std::string(kPrevious);
    if (!isFile(newest)) return false;
    setAside(newest);
    return true;
}

void Files::syncSaves() {
    if (folders().holds > 0) {
        folders().commitWhenReleased = folders().syncWhenReleased = true;
        return;
    }
    if (!commitAtOnce(true) || folders().unsynced.empty()) return;
    for (const std::string& path : std::exchange(folders().unsynced, {})) Descriptor(path, O_RDONLY).sync();
    syncFolder(folders().writable);
}

void Files::holdCommits() {
    ++folders().holds;
}

bool Files::releaseCommits(bool synced) {
    Folders& all = folders();
    all.syncWhenReleased |= synced;
    all.commitWhenReleased |= synced;
    if (--all.holds > 0) return true;
    // Queued saves alone wait for the frame's end, as they would have.
    if (!std::exchange(all.commitWhenReleased, false)) return true;
    if (!std::exchange(all.syncWhenReleased, false)) return commitAtOnce(false);
    syncSaves();
    return !all.heldFailed;
}

void Files::watchCommitSteps(std::function<void(int)> watch) {
    stepWatcher() = std::move(watch);
}

std::optional<std::string> Files::readPath(const std::string& path) {
    const Descriptor file(path, O_RDONLY);
    return file.isOpen() ? file.readAll() : std::nullopt;
}

bool Files::writePath(const std::string& path, std::string_view data) {
    Steps steps(false);
    const int error = writeWhole(path, data, steps, false);
    if (error != 0) log("cannot write ", path, ": ", std::strerror(error));
    return error == 0;
}

}  // namespace engine
