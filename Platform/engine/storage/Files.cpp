#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/storage/DiskCommit.h"
#include "engine/storage/Journal.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/SaveWriter.h"

namespace engine {
namespace {

// What a commit does to one save.
struct Change : DiskCommit::Change {
    uint64_t number = 0;  // Of the latest save asked for.
};
using Commit = std::vector<Change>;
using LandingTold = std::function<void(bool landed)>;

// A synced commit handed to the writer for a claim (syncSavesThen), until the claim is told whether it landed.
struct Awaited {
    LandingTold tell;
    uint64_t frame = 0;   // Told at the end of this frame.
    uint64_t commit = 0;  // The commit that the writer has for it; 0 when the outcome was known at once.
    std::optional<bool> landed;
};

constexpr std::string_view kPrevious = ".prev";
constexpr unsigned kFramesBetweenRetries = 60;
// Content files are read whole too, but never a device or an endless file.
constexpr size_t kLargestContentFile = size_t{256} << 20;

struct Folders {
    std::string assetRoot;
    std::string writable;
    std::vector<std::string> searchPaths;
    // The disk's side, which only the writer touches while it has a commit.
    std::unique_ptr<SaveDisk> disk;
    // The saves whose latest commit failed, by the number of their latest save. A commit that succeeds takes its
    // saves off.
    std::map<std::string, uint64_t, std::less<>> failing;
    uint64_t saveWrites = 0, commits = 0;
    bool finishedWithinFrame = false;
    Commit pending;  // Saved since the last commit was made up.
    // The last commit, until it is known to be on disk; one that failed stays, to be merged into the next.
    Commit held;
    // What the held commit took from `pending` when it was made up after a failure, if it shares no file with it:
    // tried alone when the whole fails, so that a save that keeps failing does not keep the others off the disk.
    Commit fresh;
    bool heldFailed = false;
    // Saves that commit alone (commitApart): each is on its own, never in a frame's commit. Those asked for and not
    // yet known on disk, one that failed until it lands.
    std::set<std::string, std::less<>> apart;
    Commit loose;
    // Saves read good that have no previous generation yet, with their text: the next commit gives them one.
    Commit withoutPrevious;
    bool handedOver = false;    // The writer has the held commit.
    uint64_t handedCommit = 0;  // Its number.
    bool landEveryFrame = false;
    // The claims that wait to learn whether their synced commit landed, and those whose commit is that of the
    // outermost SaveTogether still open.
    std::vector<Awaited> awaited;
    std::vector<LandingTold> landedWhenReleased;
    uint64_t framesEnded = 0;
    size_t landedAtOnce = 0;  // Commits that a caller waited for.
    unsigned framesSinceRetry = 0;
    int holds = 0;  // Of SaveTogether.
    bool commitWhenReleased = false;
    bool syncWhenReleased = false;
    std::vector<std::function<void()>> hooks;
    std::set<std::string, std::less<>> bothGenerations;
    std::set<std::string, std::less<>> keptOut;  // Names of the data folder that hold no save.
    bool nextCommitKeepsBoth = false;
    std::function<void(const std::string&, int)> cannotSave;
    // Why a save that exists could not be read: from then on nothing is committed, since what the game holds in its
    // place is not what the disk holds.
    std::string unreadable;
    std::function<void(const std::string&, int)> cannotRead;
    // What the start read of each save before the game read any, until the game's first read of it takes it or a
    // save of it changes the file: each save is read from the disk once.
    std::map<std::string, std::string, std::less<>> readAtStart;
    bool told = false;       // The player knows that saves fail.
    bool toldApart = false;  // The same for saves that commit alone, which are told apart from the rest.
};

Folders& folders() {
    static auto* instance = new Folders;
    return *instance;
}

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

// The newer change of each file wins.
void mergeInto(Commit& older, Commit&& newer) {
    for (Change& change : newer) {
        const auto same = std::ranges::find(older, change.name, &Change::name);
        if (same != older.end()) {
            // A failed commit that had to keep both generations still has to when a newer text carries it.
            change.bothGenerations |= same->bothGenerations;
            *same = std::move(change);
        } else {
            older.push_back(std::move(change));
        }
    }
}

std::vector<DiskCommit::Change> onDisk(const Commit& commit) {
    return {commit.begin(), commit.end()};
}

// A failure is logged once for each save and reason until the save is written again, and the player is told once.
void noteFailure(const DiskCommit::Outcome& outcome, const Commit& commit) {
    Folders& all = folders();
    bool known = true;
    for (const Change& change : commit) {
        known &= all.failing.contains(change.name);
        all.failing.insert_or_assign(change.name, change.number);
    }
    if (!known) {
        log("cannot save ", outcome.name, ": ", std::strerror(outcome.error), "; ", commit.size(),
            " files of the commit are held");
    }
    if (!std::exchange(all.told, true) && all.cannotSave) all.cannotSave(outcome.name, outcome.error);
}

void noteSaved(const Commit& commit) {
    Folders& all = folders();
    for (const Change& change : commit) {
        if (all.failing.erase(change.name) != 0) log("written again: ", savePath(change.name));
    }
    const auto isApart = [&](const auto& failing) { return all.apart.contains(failing.first); };
    if (std::ranges::all_of(all.failing, isApart)) all.told = false;
    if (std::ranges::none_of(all.failing, isApart)) all.toldApart = false;
}

// A loose save that failed holds only itself: it stays to be tried again with the commits that follow.
void noteLoose(const SaveWriter::Landing& landing) {
    Folders& all = folders();
    Commit failed;
    for (size_t index = 0; index < all.loose.size() && index < landing.loose.size(); ++index) {
        const DiskCommit::Outcome& outcome = landing.loose[index];
        Change& change = all.loose[index];
        if (outcome.error == 0) {
            noteSaved({change});
            continue;
        }
        if (!all.failing.contains(change.name))
            log("cannot save ", change.name, ": ", std::strerror(outcome.error), "; it is tried again on its own");
        all.failing.insert_or_assign(change.name, change.number);
        if (!std::exchange(all.toldApart, true) && all.cannotSave) all.cannotSave(change.name, outcome.error);
        failed.push_back(std::move(change));
    }
    all.loose = std::move(failed);
}

// Whether what was saved since the commit before reached the disk, with or without the rest of the held commit.
bool noteCommit(const SaveWriter::Landing& landing) {
    Folders& all = folders();
    noteLoose(landing);
    const bool landed = landing.outcome.error == 0 || landing.freshLanded;
    if (landing.outcome.error == 0) {
        noteSaved(all.held);
        all.held.clear();
        all.heldFailed = false;
    } else if (landing.freshLanded) {
        // What the frame saved is on disk; the rest of the held commit goes on failing without it.
        noteSaved(all.fresh);
        std::erase_if(all.held, [&](const Change& change) {
            return std::ranges::find(all.fresh, change.name, &Change::name) != all.fresh.end();
        });
        noteFailure(landing.outcome, all.held);
        all.heldFailed = !all.held.empty();
    } else {
        noteFailure(landing.outcome, all.held);
        all.heldFailed = true;
    }
    all.fresh.clear();
    return landed;
}

// Every commit reaches the disk before it is known to have landed; one that a claim asked to be synced keeps both
// generations of its saves alike.
SaveWriter::Job jobOf(bool alike) {
    Folders& all = folders();
    return {.disk = all.disk.get(),
            .whole = onDisk(all.held),
            .fresh = onDisk(all.fresh),
            .loose = onDisk(all.loose),
            .previous = onDisk(std::exchange(all.withoutPrevious, {})),
            .number = ++all.commits,
            .alike = alike};
}

// Waits for the commit that the writer has, if any.
void settleHeld() {
    Folders& all = folders();
    if (!std::exchange(all.handedOver, false)) return;
    const bool landed = noteCommit(SaveWriter::instance().wait());
    for (Awaited& awaited : all.awaited) {
        if (awaited.commit == all.handedCommit && !awaited.landed) awaited.landed = landed;
    }
}

// Claims that hand their commit over in the frame that goes on, or at the end of the frame before, are told at the
// end of the next one.
void await(std::vector<LandingTold> tells, uint64_t commit, std::optional<bool> landed) {
    Folders& all = folders();
    for (LandingTold& tell : tells) all.awaited.push_back({std::move(tell), all.framesEnded + 2, commit, landed});
}

// Tells the claims whose landing is due at the end of this frame, after waiting for the writer if it still has
// their commit: the claim learns it a frame later whatever the disk's speed, so that what the game does next never
// depends on it.
void tellLandings() {
    Folders& all = folders();
    const uint64_t frame = all.framesEnded + 1;
    const auto isDue = [frame](const Awaited& awaited) { return awaited.frame <= frame; };
    if (std::ranges::none_of(all.awaited, isDue)) return;
    // Only for a claim whose outcome is not known yet: a newer commit that the writer has is no reason to wait.
    if (std::ranges::any_of(all.awaited, [&](const Awaited& awaited) { return isDue(awaited) && !awaited.landed; }))
        settleHeld();
    const auto told = std::ranges::stable_partition(all.awaited, std::not_fn(isDue));
    std::vector<Awaited> due(std::make_move_iterator(told.begin()), std::make_move_iterator(told.end()));
    all.awaited.erase(told.begin(), told.end());
    // A claim told may make the next claim, which is told a frame later again.
    for (Awaited& awaited : due) awaited.tell(awaited.landed.value_or(false));
}

bool nothingToLand() {
    const Folders& all = folders();
    return all.held.empty() && all.loose.empty() && all.withoutPrevious.empty();
}

// Everything saved since the last commit, with the last one if it failed, becomes the held commit, but for the saves
// that commit alone; whether anything was saved since.
bool makeUpCommit() {
    Folders& all = folders();
    for (const auto& hook : std::vector(all.hooks)) hook();
    for (Change& change : all.pending) {
        change.bothGenerations = all.nextCommitKeepsBoth || all.bothGenerations.contains(change.name);
    }
    if (!all.pending.empty()) all.nextCommitKeepsBoth = false;
    if (!all.heldFailed) all.held.clear();
    const bool saved = !all.pending.empty() || !all.withoutPrevious.empty();
    const auto together = std::ranges::stable_partition(
        all.pending, [&](const Change& change) { return !all.apart.contains(change.name); });
    mergeInto(all.loose, Commit(std::make_move_iterator(together.begin()), std::make_move_iterator(together.end())));
    all.pending.erase(together.begin(), together.end());
    // A save of a file that the failing commit carries too was made on top of it (a record settled after its
    // credit), so it only lands with it; saves that share no file with it may land alone.
    const bool apart = std::ranges::none_of(all.pending, [&](const Change& change) {
        return std::ranges::find(all.held, change.name, &Change::name) != all.held.end();
    });
    all.fresh = all.heldFailed && apart ? all.pending : Commit{};
    mergeInto(all.held, std::exchange(all.pending, {}));
    return saved;
}

bool commitAtOnce(bool alike) {
    Folders& all = folders();
    if (all.holds > 0) {
        all.commitWhenReleased = true;
        all.syncWhenReleased |= alike;
        return true;
    }
    settleHeld();
    if (!all.unreadable.empty()) return false;
    all.finishedWithinFrame |= !all.pending.empty();
    makeUpCommit();
    if (nothingToLand() || !all.disk) return true;
    ++all.landedAtOnce;
    return noteCommit(SaveWriter::land(jobOf(alike)));
}

// Everything saved so far, as one synced commit on the writer's thread: the claims told are told once it is known.
void syncOnWriter(std::vector<LandingTold> tells) {
    Folders& all = folders();
    settleHeld();
    if (!all.unreadable.empty()) return await(std::move(tells), 0, false);
    makeUpCommit();
    if (!all.disk || nothingToLand()) return await(std::move(tells), 0, true);
    SaveWriter::instance().hand(jobOf(true));
    all.handedOver = true;
    all.handedCommit = all.commits;
    await(std::move(tells), all.handedCommit, std::nullopt);
}

const Change* askedFor(std::string_view name) {
    for (const Commit* commit : {&folders().pending, &folders().held, &folders().loose}) {
        if (const auto asked = std::ranges::find(*commit, name, &Change::name); asked != commit->end()) return &*asked;
    }
    return nullptr;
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

// Errors of something in a save's place that is no save: it is moved aside unread.
bool isNoSave(int error) {
    return error == EISDIR || error == ELOOP || error == ENODEV || error == EFBIG;
}

// A save that exists and cannot be read stops every commit from now on, and is told once.
void stopOnUnreadable(std::string_view name, int error) {
    Folders& all = folders();
    if (!all.unreadable.empty()) return;
    all.unreadable = "cannot read the save " + savePath(name) + ": " + std::strerror(error) +
                     "; nothing is saved, so that nothing is written over it";
    log(all.unreadable);
    if (all.cannotRead) all.cannotRead(std::string(name), error);
}

// The file as it lies on disk; false when it exists and cannot be read.
bool readOnDisk(std::string_view name, std::optional<std::string>& text) {
    if (const auto read = folders().readAtStart.find(name); read != folders().readAtStart.end()) {
        text = std::move(read->second);
        folders().readAtStart.erase(read);
        return true;
    }
    const SaveFolder& folder = folders().disk->folder;
    SaveFolder::Reading reading = folder.read(name);
    text = std::move(reading.text);
    if (reading.error == 0 || reading.error == ENOENT) return true;
    // Something in the save's place that is not a file, or an endless one, is moved aside unread.
    if (isNoSave(reading.error)) {
        folder.setAside(name);
        return true;
    }
    stopOnUnreadable(name, reading.error);
    return false;
}

// Names that the game never reads as saves: what was set aside, the journal, the probe's files.
bool isNoSaveName(std::string_view name) {
    return name.starts_with('.') || name.starts_with(Journal::kName) || name.ends_with(".bad") ||
           name.find(".bad.") != std::string_view::npos;
}

}  // namespace

void Files::setAssetRoot(const std::string& folder) {
    folders().assetRoot = withSlash(std::filesystem::absolute(folder));
    folders().searchPaths = {folders().assetRoot};
}

std::string Files::openWritableFolder(const std::string& folder) {
    finishSaves();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot make the data folder " + folder + ": " + error.message();
    Folders& all = folders();
    all.writable = withSlash(std::filesystem::absolute(folder, error));
    all.disk = std::make_unique<SaveDisk>(all.writable);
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
        all.disk->broken = "cannot finish the saves of the last run: " + troubleWith(outcome.name, outcome.error);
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
    return finishLastCommit().empty() && findUnreadableSave().empty();
}

std::string Files::findUnreadableSave() {
    Folders& all = folders();
    if (!all.disk) return "no data folder";
    const SaveFolder& folder = all.disk->folder;
    for (const std::string& name : folder.names()) {
        if (isNoSaveName(name) || folder.kind(name) != SaveFolder::Kind::Regular) continue;
        std::optional<std::string> text;
        if (!readOnDisk(name, text)) return all.unreadable;
        if (text) all.readAtStart.emplace(name, std::move(*text));
    }
    return "";
}

const std::string& Files::unreadableSave() {
    return folders().unreadable;
}

void Files::onCannotRead(std::function<void(const std::string& name, int error)> tell) {
    folders().cannotRead = std::move(tell);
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
    if (!folders().disk) return std::nullopt;
    std::optional<std::string> text;
    readOnDisk(name, text);
    return text;
}

std::optional<std::string> Files::readGoodSave(std::string_view name,
                                               const std::function<bool(std::string_view)>& isGood, bool* damaged) {
    if (damaged) *damaged = false;
    if (const Change* asked = askedFor(name)) return asked->data;
    if (!folders().disk) return std::nullopt;
    const SaveFolder& folder = folders().disk->folder;
    for (const std::string& generation : {std::string(name), std::string(name) + std::string(kPrevious)}) {
        const SaveFolder::Kind kind = folder.kind(generation);
        if (kind == SaveFolder::Kind::Absent) continue;
        // A generation that cannot be read is no reason to read an older one: a commit on that would replace it.
        std::optional<std::string> text;
        if (!readOnDisk(generation, text)) return std::nullopt;
        if (text && !text->empty() && (!isGood || isGood(*text))) {
            // A save that an older build wrote once has no previous generation: it gets one of this good text.
            if (generation == name && folder.kind(generation + std::string(kPrevious)) == SaveFolder::Kind::Absent &&
                std::ranges::find(folders().withoutPrevious, name, &Change::name) == folders().withoutPrevious.end()) {
                Change change;
                change.name = generation;
                change.data = *text;
                folders().withoutPrevious.push_back(std::move(change));
            }
            return text;
        }
        if (text && kind == SaveFolder::Kind::Regular) folder.setAside(generation);
        if (damaged && (text || kind != SaveFolder::Kind::Regular)) *damaged = true;
    }
    return std::nullopt;
}

bool Files::writeSave(std::string_view name, std::string_view data) {
    queueSave(name, std::string(data));
    const bool landed = commitAtOnce(false);
    // A save that commits alone landed when it is not among the failing ones.
    if (folders().apart.contains(name) && folders().holds == 0) return !folders().failing.contains(name);
    return landed;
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
    for (const std::string& changed : {std::string(name), std::string(name) + std::string(kPrevious)}) {
        if (const auto read = all.readAtStart.find(changed); read != all.readAtStart.end()) all.readAtStart.erase(read);
    }
    const uint64_t number = ++all.saveWrites;
    // Moved to the end, so that a removal just asked for is the last change.
    if (const auto earlier = std::ranges::find(all.pending, name, &Change::name); earlier != all.pending.end())
        all.pending.erase(earlier);
    Change change;
    change.name = std::string(name);
    change.data = std::move(data);
    change.number = number;
    all.pending.push_back(std::move(change));
}

void Files::endFrame() {
    Folders& all = folders();
    tellLandings();
    ++all.framesEnded;
    // A commit takes the disk's time: the frames go on meanwhile, and their saves wait for a later frame's end.
    if (all.handedOver && !all.landEveryFrame && !SaveWriter::instance().isDone()) return;
    settleHeld();
    if (!all.unreadable.empty()) return;
    // A commit that failed is tried again with the next one, or alone now and then.
    const bool failing = all.heldFailed || !all.loose.empty();
    const bool retry = failing && ++all.framesSinceRetry >= kFramesBetweenRetries;
    const bool saved = makeUpCommit();
    if (!all.disk || nothingToLand() || (failing && !saved && !retry)) {
        all.finishedWithinFrame = false;
        return;
    }
    all.framesSinceRetry = 0;
    SaveWriter::instance().hand(jobOf(false));
    all.handedOver = true;
    all.handedCommit = all.commits;
    // A frame that had to commit at once has left a state from within itself on disk: it ends with its own.
    if (std::exchange(all.finishedWithinFrame, false)) settleHeld();
}

void Files::landEveryFrame(bool wait) {
    folders().landEveryFrame = wait;
}

bool Files::finishSaves() {
    return commitAtOnce(false);
}

void Files::addCommitHook(std::function<void()> hook) {
    folders().hooks.push_back(std::move(hook));
}

void Files::onCannotSave(std::function<void(const std::string& name, int error)> tell) {
    folders().cannotSave = std::move(tell);
}

std::string Files::describeTrouble(const std::string& name, int error) {
    return troubleWith(name, error);
}

void Files::commitApart(std::string_view name) {
    folders().apart.emplace(name);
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
    if (askedFor(name) || !folders().disk) return false;
    const SaveFolder& folder = folders().disk->folder;
    const std::string previous = std::string(name) + std::string(kPrevious);
    const std::string newest = folder.kind(name) == SaveFolder::Kind::Regular ? std::string(name) : previous;
    if (folder.kind(newest) != SaveFolder::Kind::Regular) return false;
    if (const auto read = folders().readAtStart.find(newest); read != folders().readAtStart.end())
        folders().readAtStart.erase(read);
    return folder.setAside(newest);
}

void Files::syncSaves() {
    Folders& all = folders();
    if (all.holds > 0) {
        all.commitWhenReleased = all.syncWhenReleased = true;
        return;
    }
    commitAtOnce(true);
}

void Files::syncSavesThen(LandingTold landed) {
    Folders& all = folders();
    if (all.holds > 0) {
        all.landedWhenReleased.push_back(std::move(landed));
        all.commitWhenReleased = all.syncWhenReleased = true;
        return;
    }
    syncOnWriter({std::move(landed)});
}

size_t Files::commitsLandedAtOnce() {
    return folders().landedAtOnce;
}

void Files::keepOutOfSaves(std::string_view name) {
    folders().keptOut.emplace(name);
    if (folders().disk) folders().disk->folder.keepOut(std::string(name));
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
    const bool landed = commitAtOnce(std::exchange(all.syncWhenReleased, false));
    // Claims within it that asked to hear of the landing hear of it as they would have of their own.
    await(std::exchange(all.landedWhenReleased, {}), 0, landed);
    return landed;
}

void Files::releaseCommitsThen(LandingTold landed) {
    Folders& all = folders();
    all.landedWhenReleased.push_back(std::move(landed));
    all.commitWhenReleased = all.syncWhenReleased = true;
    if (--all.holds > 0) return;
    all.commitWhenReleased = all.syncWhenReleased = false;
    syncOnWriter(std::exchange(all.landedWhenReleased, {}));
}

bool Files::landingAwaited() {
    return !folders().landedWhenReleased.empty();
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
        folder.remove(staged);
        log("cannot write ", path, ": ", std::strerror(error));
    }
    return error == 0;
}

}  // namespace engine
