/*
 * Finds and reads content files through an ordered list of folders, and brings the writable folder
 * to the point where saves can be committed. The methods share one Folders object, reached through
 * folders(). openWritableFolder creates the SaveDisk that finishLastCommit works on, so the order
 * is open, finish, then look for unreadable saves, as setWritableFolder runs them. A content read
 * goes from read through readIfPresent and find to readPath. writePath stands apart from the
 * commits: it stages a file beside its target and renames it.
 */
#include "engine/storage/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/storage/FilesState.h"
#include "engine/storage/SaveFolder.h"

namespace engine {
namespace files {

// Made on the first call and never deleted, so it can still be used while other statics are being
// destroyed at exit.
Folders& folders() {
    static auto* instance = new Folders;
    return *instance;
}

// Plain joining, which relies on `writable` ending with a slash. Before a folder is opened
// `writable` is empty and the result is the bare name.
std::string savePath(std::string_view name) {
    return folders().writable + std::string(name);
}

}  // namespace files

using namespace files;

namespace {

// Content files are read whole too, but never a device or an endless file.
constexpr size_t kLargestContentFile = size_t{256} << 20;

// An empty folder stays empty: a slash added to it would turn it into the root of the file system.
std::string withSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

// stat follows links, so a link to a regular file counts as a file. A failing stat counts as no
// file.
bool isFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isFullDisk(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// What the player is told, or the start says, in one line.
std::string troubleWith(const std::string& name, int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EISDIR: return name + " is a folder or something else that is not a save";
        case EPERM: return name + " refuses changes";
        case EACCES: return name + " may not be written";
        case EROFS: return "the data folder is read-only";
        default: return name + ": " + std::strerror(error);
    }
}

}  // namespace

void Files::setAssetRoot(const std::string& folder) {
    // Made absolute now, so that a later change of the working directory does not move it: "data"
    // set from /game becomes "/game/data/".
    folders().assetRoot = withSlash(std::filesystem::absolute(folder));
    folders().searchPaths = {folders().assetRoot};
}

std::string Files::openWritableFolder(const std::string& folder) {
    // Saves asked for so far belong to the folder open until now, so they are committed before
    // `writable` and `disk` are replaced below.
    finishSaves();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot make the data folder " + folder + ": " + error.message();
    Folders& all = folders();
    all.writable = withSlash(std::filesystem::absolute(folder, error));
    all.disk = std::make_unique<SaveDisk>(all.writable);
    // The SaveDisk is new, so the names kept out so far, even those given before any folder was
    // open, are handed to it again.
    for (const std::string& name : all.keptOut) all.disk->folder.keepOut(name);
    return "";
}

std::string Files::finishLastCommit() {
    Folders& all = folders();
    if (!all.disk) return "no data folder";
    std::string step;
    if (const int failed = all.disk->folder.probe(step); isFullDisk(failed)) {
        // The game plays on, and the player is told when a save fails; the last commit needs no room to finish.
        log("the disk of ", all.writable, " is full: the saves fail until there is room");
    } else if (failed != 0) {
        all.disk->broken = "cannot save in the data folder " + all.writable + ": cannot " + step + ": " +
                           troubleWith(all.writable, failed);
        log(all.disk->broken);
        return all.disk->broken;
    }
    const DiskCommit::Outcome outcome = DiskCommit::finishLast(all.disk->folder);
    if (outcome.error != 0) {
        // An unreadable file gets the system's own reason, since troubleWith words its reasons as
        // trouble with writing.
        all.disk->broken = "cannot finish the saves of the last run: " +
                           (outcome.unreadable ? "cannot read " + savePath(outcome.name) + ": " +
                                                     std::strerror(outcome.error) + "; nothing is changed"
                                               : troubleWith(outcome.name, outcome.error));
        log(all.disk->broken);
        return all.disk->broken;
    }
    if (outcome.finished > 0) log("finished the saves of the last run: ", outcome.finished, " files");
    if (outcome.dropped > 0) log("dropped the unfinished saves of the last run: ", outcome.dropped, " staged files");
    // A build before this one left its commits in the system's cache: they reach the disk before any commit takes one
    // of them for a previous generation.
    if (const int error = all.disk->folder.syncEverything())
        log("cannot sync ", all.writable, ": ", std::strerror(error));
    return "";
}

bool Files::setWritableFolder(const std::string& folder) {
    if (const std::string error = openWritableFolder(folder); !error.empty()) {
        log(error);
        return false;
    }
    // The order matters: the saves are looked through only once the last commit is finished, and
    // not at all when that failed.
    return finishLastCommit().empty() && findUnreadableSave().empty();
}

const std::string& Files::writableFolder() {
    return folders().writable;
}

void Files::addSearchPath(const std::string& folder) {
    // Joined to the asset root as it is now: with the root "/game/", "ui" becomes "/game/ui/" and
    // an empty folder the root itself. Setting another root later drops these paths instead of
    // moving them.
    folders().searchPaths.push_back(withSlash(folder.starts_with('/') ? folder : folders().assetRoot + folder));
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    // The caller may pass the very list that searchPaths() returns, which the clear below would
    // empty before the loop reads it.
    const std::vector<std::string> copy = paths;
    folders().searchPaths.clear();
    for (const std::string& folder : copy) addSearchPath(folder);
}

const std::vector<std::string>& Files::searchPaths() {
    return folders().searchPaths;
}

// The first folder that has the file wins, so the order of the search paths decides which of two
// files with the same name is used.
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

std::string Files::describeTrouble(const std::string& name, int error) {
    return troubleWith(name, error);
}

void Files::keepOutOfSaves(std::string_view name) {
    folders().keptOut.emplace(name);
    if (folders().disk) folders().disk->folder.keepOut(std::string(name));
}

void Files::watchCommitSteps(std::function<void(int)> watch) {
    DiskCommit::watchSteps(std::move(watch));
}

std::optional<std::string> Files::readPath(const std::string& path) {
    return SaveFolder::readFile(path, kLargestContentFile).text;
}

bool Files::writePath(const std::string& path, std::string_view data) {
    const std::filesystem::path whole(path);
    const SaveFolder folder(withSlash(whole.parent_path().string()));
    const std::string name = whole.filename().string();
    // Not a staged name of a commit, which a start would take for one.
    const std::string staged = name + ".part";
    int error = folder.create(staged, data, false);
    if (error == 0) error = folder.rename(staged, name);
    if (error != 0) {
        // The target is still as it was, since the rename is the last step. `error` keeps the
        // first failure for the log, whatever the removal does.
        folder.remove(staged);
        log("cannot write ", path, ": ", std::strerror(error));
    }
    return error == 0;
}

}  // namespace engine
