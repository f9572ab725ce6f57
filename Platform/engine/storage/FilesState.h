// The state that the save files' facade (Files) keeps between its calls: the saves asked for, the commits held and
// handed to the writer, and what the start read. Only the storage's own sources include it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/DiskCommit.h"
#include "engine/storage/SaveWriter.h"

namespace engine::files {

// What a commit does to one save.
struct Change : DiskCommit::Change {
    uint64_t number = 0;  // Of the latest save asked for.
};
using Commit = std::vector<Change>;
using LandingTold = std::function<void(bool landed)>;

inline constexpr uint64_t kNotYetHanded = UINT64_MAX;

// A synced commit handed to the writer for a claim (syncSavesThen), until the claim is told whether it landed.
struct Awaited {
    LandingTold tell;
    uint64_t frame = 0;   // Told at the end of this frame.
    // The commit that the writer has for it; 0 when the outcome was known at once, kNotYetHanded while it waits for
    // the writer to be free.
    uint64_t commit = 0;
    std::optional<bool> landed;
};

constexpr std::string_view kPrevious = ".prev";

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
    // A claim asked for a synced commit while the writer still had a frame's: everything saved goes as one synced
    // commit once the writer is free, at a frame's end, or with the next commit at once.
    bool syncDue = false;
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

Folders& folders();
// The save's full path in the writable folder.
std::string savePath(std::string_view name);
// The newest text asked for of the save and not yet known on disk, if any.
const Change* askedFor(std::string_view name);

}  // namespace engine::files
