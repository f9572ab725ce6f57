// The saves' commits: what is saved gathers into one commit a frame, handed to the writer's thread, held and
// tried again when it fails, synced for a claim, and each claim told whether its commit landed.
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PendingWork.h"
#include "engine/storage/Files.h"
#include "engine/storage/FilesState.h"

namespace engine {
namespace files {
namespace {

constexpr unsigned kFramesBetweenRetries = 60;
// Far beyond any request's own time-out.
constexpr std::chrono::seconds kLongestAnswer{90};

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
// generations of its saves alike, and so does every later commit that carries it again after it failed.
SaveWriter::Job jobOf(bool alike) {
    Folders& all = folders();
    if (alike) {
        for (Change& change : all.held) change.bothGenerations = true;
    }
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

// The claims whose synced commit waited for the writer learn which commit carries it, or how it went when that was
// known at once.
void resolveDue(uint64_t commit, std::optional<bool> landed) {
    Folders& all = folders();
    all.syncDue = false;
    for (Awaited& awaited : all.awaited) {
        if (awaited.commit != kNotYetHanded) continue;
        awaited.commit = landed ? 0 : commit;
        awaited.landed = landed;
    }
}

bool writerIsBusy() {
    const Folders& all = folders();
    return all.handedOver && !all.landEveryFrame && !SaveWriter::instance().isDone();
}

void handSynced();

// Tells the claims whose landing is due at the end of this frame, after waiting for the writer if it still has
// their commit: the claim learns it a frame later whatever the disk's speed, so that what the game does next never
// depends on it.
void tellLandings() {
    Folders& all = folders();
    const uint64_t frame = all.framesEnded + 1;
    const auto isDue = [frame](const Awaited& awaited) { return awaited.frame <= frame; };
    if (std::ranges::none_of(all.awaited, isDue)) return;
    // Only for a claim whose outcome is not known yet: a newer commit that the writer has is no reason to wait. A
    // claim whose commit still waits for the writer goes now: the disk took longer than a frame.
    if (std::ranges::any_of(all.awaited, [&](const Awaited& awaited) { return isDue(awaited) && !awaited.landed; })) {
        if (std::ranges::any_of(all.awaited, [&](const Awaited& awaited) {
                return isDue(awaited) && awaited.commit == kNotYetHanded;
            }))
            handSynced();
        settleHeld();
    }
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
    if (!all.unreadable.empty()) {
        resolveDue(0, false);
        return false;
    }
    all.finishedWithinFrame |= !all.pending.empty();
    makeUpCommit();
    if (nothingToLand() || !all.disk) {
        resolveDue(0, true);
        return true;
    }
    ++all.landedAtOnce;
    // A claim's commit that waited for the writer is this one, synced as it would have been.
    const bool landed = noteCommit(SaveWriter::land(jobOf(alike || all.syncDue)));
    resolveDue(0, landed);
    return landed;
}

// Landing every frame, nothing on the disk runs beside anything else: a commit handed to the writer lands before the
// game's thread goes on, so that no request that the frame hands to the services at its end falls within it.
void handToWriter(SaveWriter::Job job) {
    SaveWriter::instance().hand(std::move(job));
    if (folders().landEveryFrame) SaveWriter::instance().wait();
}

// Everything saved so far, as one synced commit on the writer's thread, for the claims that wait for it.
void handSynced() {
    Folders& all = folders();
    settleHeld();
    if (!all.unreadable.empty()) return resolveDue(0, false);
    makeUpCommit();
    if (!all.disk || nothingToLand()) return resolveDue(0, true);
    handToWriter(jobOf(true));
    all.handedOver = true;
    all.handedCommit = all.commits;
    resolveDue(all.handedCommit, std::nullopt);
}

// The claims told are told once it is known. While the writer still has a frame's commit the game's thread does not
// wait for it: the claim's commit goes once the writer is free, with what is saved until then.
void syncOnWriter(std::vector<LandingTold> tells) {
    Folders& all = folders();
    all.syncDue = true;
    await(std::move(tells), kNotYetHanded, std::nullopt);
    if (!writerIsBusy()) handSynced();
}

}  // namespace

const Change* askedFor(std::string_view name) {
    for (const Commit* commit : {&folders().pending, &folders().held, &folders().loose}) {
        if (const auto asked = std::ranges::find(*commit, name, &Change::name); asked != commit->end()) return &*asked;
    }
    return nullptr;
}

}  // namespace files

using namespace files;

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

namespace {

void handFrame() {
    Folders& all = folders();
    tellLandings();
    ++all.framesEnded;
    // A commit takes the disk's time: the frames go on meanwhile, and their saves wait for a later frame's end.
    if (writerIsBusy()) return;
    if (all.syncDue) {
        handSynced();
        if (std::exchange(all.finishedWithinFrame, false)) settleHeld();
        return;
    }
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
    handToWriter(jobOf(false));
    all.handedOver = true;
    all.handedCommit = all.commits;
    // A frame that had to commit at once has left a state from within itself on disk: it ends with its own.
    if (std::exchange(all.finishedWithinFrame, false)) settleHeld();
}

}  // namespace

void Files::endFrame() {
    // Landing every frame, the requests that the frame handed over are answered before its commit is handed: what the
    // services keep for them lies before the commit in every run, not somewhere within it.
    if (folders().landEveryFrame) PendingWork::waitForAll(kLongestAnswer);
    handFrame();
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

}  // namespace engine
