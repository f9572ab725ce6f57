// Content files, found through the search paths, and save files in the writable folder.
// Every save is staged whole under a new name and then renamed, so a file is always whole: the old one or the new
// one; the saves of one commit reach the disk together (see DiskCommit).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The package's folder. Setting it makes it the only search path.
    static void setAssetRoot(const std::string& folder);
    // Creates the folder: empty, or what is wrong in one line. Nothing in it is read or written yet.
    static std::string openWritableFolder(const std::string& folder);
    // Tries what saving needs in the folder, then finishes or drops the commit that the last run left unfinished,
    // before any save is read: empty, or what is wrong in one line (the disk is full, NAME is a folder). Then no
    // commit is made over the files as they lie.
    static std::string finishLastCommit();
    // Reads every save of the folder once, after the last commit is finished and before the game reads any: a save
    // that exists and cannot be read (a failing disk, a file that the player's account may not read) stops the
    // start, as a start without it would write over it. Empty, or the one line that says which file and why; then
    // nothing is committed. A folder, a link or a device in a save's place is no save and stops nothing. What it read
    // is what the game's first read of each save finds, so that a start reads every save from the disk once.
    static std::string findUnreadableSave();
    // The same for a save that the game reads later: from the read that fails on, nothing is committed at all, and
    // the line is logged and the save and the error number told once, on the game's thread. Empty while every save
    // read could be read.
    static const std::string& unreadableSave();
    static void onCannotRead(std::function<void(const std::string& name, int error)> tell);
    // All three; false when any failed, which is logged.
    static bool setWritableFolder(const std::string& folder);
    // Ends with a slash.
    static const std::string& writableFolder();

    // A relative folder lies in the asset root.
    static void addSearchPath(const std::string& folder);
    static void setSearchPaths(const std::vector<std::string>& folders);
    static const std::vector<std::string>& searchPaths();

    // The full path of a content file; an absolute name stands for itself. Absence is not reported.
    static std::optional<std::string> find(std::string_view name);
    static bool exists(std::string_view name) { return find(name).has_value(); }
    static std::optional<std::string> readIfPresent(std::string_view name);
    // Reports a file that is missing.
    static std::optional<std::string> read(std::string_view name);

    // Save files, by their name in the writable folder. Everything saved since the last commit (queued saves,
    // writes at once, appends, removals and what the commit hooks add) is committed as one: the disk always holds
    // the commits up to one of them, whole, whatever moment a kill or a power cut comes (see commitApart for the saves
    // that commit alone). A commit that cannot finish changes nothing (a full disk, a folder in a save's way, a file
    // that refuses changes, a failed sync). It is logged once, leaves the old files and is held: the next commit
    // carries it too, the newest text of each file winning, so that none of it reaches the disk without the rest;
    // when that fails too, the newer frame's own saves are tried alone if they share no file with it, so that one
    // save that keeps failing does not keep unrelated ones off the disk. A save of a file that the failing commit
    // carries was made on top of it and lands only with it.
    // Each save keeps its previous generation as NAME.prev from its first write on: a hard link to the file it
    // replaces, or, where the folder has no hard links, a copy of the new text (see DiskCommit).
    // A save read good that has none (one that an older build wrote once) gets one of the text read, with the next
    // commit; one that is there is never replaced.

    // What was last asked for of the save, or the file as it lies on disk. Absent when it is not there; a save that
    // cannot be read is absent too, and stops the commits (see unreadableSave).
    static std::optional<std::string> readSave(std::string_view name);
    // The newest good generation of the save: what was last asked for, else the file, else its previous generation.
    // One that is empty or that `isGood` rejects is kept as NAME.bad (NAME.prev.bad) and the next one is tried;
    // `damaged` tells whether any was. One that cannot be read ends the search, with nothing.
    static std::optional<std::string> readGoodSave(std::string_view name,
                                                   const std::function<bool(std::string_view)>& isGood = {},
                                                   bool* damaged = nullptr);
    // Commit at once: whether the commit, with this and all that was saved before it, reached the disk. Within a
    // SaveTogether, true: the commit waits for its end.
    static bool writeSave(std::string_view name, std::string_view data);
    // The file's whole new text, committed at once.
    static bool appendSave(std::string_view name, std::string_view data);
    // Both generations go, at once.
    static void removeSave(std::string_view name);
    // Held for the commit that ends the frame. The frame's end hands the commit to a thread of its own, so that a
    // frame does not wait for the file system; the first frame's end after the disk has it learns whether it landed.
    static void queueSave(std::string_view name, std::string data);
    // Hands this frame's saves, as one commit, to the writer's thread, which puts it on the disk and syncs it. While
    // the writer still has the commit before, the frame's end waits for nothing and leaves its saves to a later one.
    static void endFrame();
    // For a player faster than the wall's clock (the driver): each commit handed to the writer lands before the
    // game's thread goes on, and a frame's end first waits for the requests that it handed over to be answered, so
    // that the commits, and what lies on the disk at each frame and each call (the services' files among the game's),
    // are the same in every run. Every state that the disk passes through then is one that it also passes through
    // without (where a frame's saves may wait for a later one and land with its), so a sweep that kills the game at
    // its N-th rename sees them all.
    static void landEveryFrame(bool wait);
    // Commits everything saved so far before it returns; whether it reached the disk.
    static bool finishSaves();
    // Told once, on the game's thread, when saves start to fail: the save and the error number. Told again only
    // after everything held has reached the disk.
    static void onCannotSave(std::function<void(const std::string& name, int error)> tell);
    // "the disk is full", "NAME is a folder ...": the reason in one line.
    static std::string describeTrouble(const std::string& name, int error);
    // The save carries no value that pairs with another file's (statistics, reports): its saves never join a frame's
    // commit and commit alone, each whole, with its own previous generation, so that one that cannot be written holds
    // only itself (it is logged once, the player told once, and it is tried again with later commits). Never for a
    // file that holds coins, props, marks of claims, orders or anything that a claim or a purchase pairs with.
    static void commitApart(std::string_view name);
    // Runs before every commit is made up, so that what it saves joins the commit (the user defaults).
    static void addCommitHook(std::function<void()> hook);
    // The save's previous generation is written with the same text as the file, so that damage of either loses
    // nothing of the latest commit: for records whose loss or revival would cost money.
    static void keepBothGenerations(std::string_view name);
    // The same for every save of the commit that is made up next: for a commit that moves money, such as a purchase's
    // credit, so that damage of any of its files cannot fall back to a generation from before it.
    static void keepBothGenerationsOfNextCommit();
    // Counts the saves asked for: a mark for savesFailedSince.
    static uint64_t saveMark();
    // The saves asked for since the mark whose latest commit failed, as a full disk makes them fail, once the commit
    // that the writer has is done; saves not committed yet are not among them.
    static std::vector<std::string> savesFailedSince(uint64_t mark);
    // Whether the latest commit of the save that is known, if any, reached the disk. Without waiting: a queued save
    // is known at the end of the next frame, or after finishSaves.
    static bool isSaved(std::string_view name);
    // Keeps the newest generation on disk of a save that cannot be right as NAME.bad (NAME.prev.bad), unless a
    // newer text was asked for since; whether it did.
    static bool setAsideBadSave(std::string_view name);
    // Commits at once, as a claim's commit: every save of it keeps both generations alike. Every commit, this one
    // and the frames', reaches the disk before it is known to have landed (see DiskCommit).
    static void syncSaves();
    // The same commit, synced, handed to the writer's thread so that the frame goes on meanwhile: `landed` is told
    // on the game's thread at the end of the next frame, which waits for the disk only if it took longer, with whether
    // the commit reached the disk. What must follow the durable record (the message that a claim is done, a request
    // that a service changes something for good, the claim's next step) goes in `landed`. Until then the frames'
    // saves wait for a later frame's end, and a commit at once waits for it first. Within a SaveTogether, the landing
    // is that of the outermost one's commit.
    static void syncSavesThen(std::function<void(bool landed)> landed);
    // How many commits the calling threads have waited for the disk to land, since the start: each such commit is
    // written in the frame that asked for it, not on the writer's thread.
    static size_t commitsLandedAtOnce();
    // A name of the data folder that holds no save (the lock): no journal may touch it.
    static void keepOutOfSaves(std::string_view name);
    // For SaveTogether: commits at once wait until as many releases as holds; the last release commits, if a
    // commit at once was asked for meanwhile or a release is synced, and tells whether it reached the disk. Queued
    // saves alone wait for the frame's end.
    static void holdCommits();
    static bool releaseCommits(bool synced);
    // The last release hands the commit over as syncSavesThen does.
    static void releaseCommitsThen(std::function<void(bool landed)> landed);
    // Whether a claim within the holds still open has handed its commit over so: their end keeps it on the writer's
    // thread.
    static bool landingAwaited();
    // For tests of what a kill leaves: called with the number of each step of a commit on disk, before the step.
    static void watchCommitSteps(std::function<void(int)> watch);

    // By full path, from any thread; never more than a bound, never anything but a regular file.
    static std::optional<std::string> readPath(const std::string& path);
    static bool writePath(const std::string& path, std::string_view data);
};

}  // namespace engine
