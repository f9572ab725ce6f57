#include "engine/storage/DiskCommit.h"

#include <algorithm>
#include <cerrno>

#include "engine/storage/Journal.h"
#include "engine/storage/StagedFiles.h"

namespace engine {
namespace staged {

std::function<void(int)>& stepWatcher() {
    static auto* watch = new std::function<void(int)>;
    return *watch;
}

std::vector<std::string> stagedOf(const DiskCommit::Change& change) {
    if (!change.data) return {change.name + std::string(kRemoved)};
    return {change.name + std::string(kPrevious), change.name};
}

DiskCommit::Outcome failure(int error, std::string name, bool unfinished) {
    return {.error = error, .name = std::move(name), .unfinished = unfinished};
}

DiskCommit::Outcome place(SaveFolder& folder, const std::vector<DiskCommit::Change>& changes, Steps& steps) {
    // A staged file renamed into place: a name of it that is already gone was placed before a kill.
    const auto placeOne = [&](const std::string& name) -> std::optional<DiskCommit::Outcome> {
        const std::string decided = name + std::string(kDecided);
        if (folder.kind(decided) == SaveFolder::Kind::Absent) return std::nullopt;
        // Something put in the save's way since it was staged, as before a start that finishes it.
        if (const SaveFolder::Kind kind = folder.kind(name);
            kind != SaveFolder::Kind::Absent && kind != SaveFolder::Kind::Regular && !folder.setAside(name))
            return failure(EISDIR, name, true);
        steps.next();
        const int error = folder.rename(decided, name);
        if (error != 0 && error != ENOENT) return failure(error, name, true);
        return std::nullopt;
    };
    // The previous generations first, and they reach the disk before any save is placed. Where a rename can keep
    // neither name (FAT), a cut then loses at most one of a save's two renames: the save's own, whose text a claim's
    // previous generation holds, or the previous generation's, while the save's text is still staged.
    bool previous = false;
    for (const DiskCommit::Change& change : changes) {
        if (!change.data) continue;
        const std::string name = change.name + std::string(kPrevious);
        previous |= folder.kind(name + std::string(kDecided)) != SaveFolder::Kind::Absent;
        if (auto failed = placeOne(name)) return *failed;
    }
    if (previous) {
        if (const int error = folder.sync()) return failure(error, folder.path(), true);
    }
    for (const DiskCommit::Change& change : changes) {
        if (!change.data) {
            // Made again even where the marker is gone: the removals are not synced between, so a cut may keep the
            // marker's and not the save's, and the save would outlive the rest of its commit.
            const std::string marker = change.name + std::string(kRemoved) + std::string(kDecided);
            for (const std::string& name : {change.name + std::string(kPrevious), change.name, marker}) {
                steps.next();
                if (const int error = folder.remove(name)) return failure(error, name, true);
            }
            continue;
        }
        if (auto failed = placeOne(change.name)) return *failed;
    }
    return {};
}

std::optional<StagedName> nameOf(const std::string& name) {
    for (const std::string_view ending : {kStaged, kDecided}) {
        if (!name.ends_with(ending)) continue;
        std::string save = name.substr(0, name.size() - ending.size());
        std::string kind;
        for (const std::string_view generation : {kPrevious, kRemoved}) {
            if (save.ends_with(generation)) {
                kind = generation;
                save.resize(save.size() - generation.size());
                break;
            }
        }
        if (!Journal::isPlainName(save)) return std::nullopt;
        return StagedName{save, kind, std::string(ending)};
    }
    return std::nullopt;
}

}  // namespace staged

using namespace staged;

namespace {

// A thing that is not a regular file, in the place of a save or of its generation, moves aside.
int clearPlace(SaveFolder& folder, const std::string& name) {
    const SaveFolder::Kind kind = folder.kind(name);
    if (kind == SaveFolder::Kind::Absent || kind == SaveFolder::Kind::Regular) return folder.refusesChanges(name);
    return folder.setAside(name) ? 0 : EISDIR;
}

// Removes what was staged: the decided files first, so that a kill meanwhile leaves a commit that is dropped again.
// Their removals reach the disk before the staged ones go: a start places decided files that lie with no journal and
// nothing staged, so a cut that kept the staged files' removals and not all of theirs would place part of a commit.
// One that cannot be removed keeps the staged files beside it, which make a start drop it.
void unstage(SaveFolder& folder, const std::vector<std::string>& staged) {
    bool decided = false;
    for (const std::string& name : staged) {
        const std::string file = name + std::string(kDecided);
        if (folder.kind(file) == SaveFolder::Kind::Absent) continue;
        if (folder.remove(file) != 0) return;
        decided = true;
    }
    if (decided && folder.sync() != 0) return;
    for (const std::string& name : staged) folder.remove(name + std::string(kStaged));
}

// What stands at the previous generation's place once the save is replaced by the new text.
Journal::Previous previousOf(const SaveFolder& folder, const DiskCommit::Change& change, bool alike) {
    const std::string previous = change.name + std::string(kPrevious);
    // Where the folder has no hard links (FAT, exFAT), the previous generation is a copy either way, and one of the new
    // text costs no more than one of the old: every commit keeps both alike there, so that a save whose rename into
    // place such a file system lost in a cut is placed again from it, whatever commit it was.
    if (change.bothGenerations || alike || !folder.hasLinks()) return Journal::Previous::NewText;
    // Every save has a previous generation from its first write on. One that was read instead of a damaged save that
    // is gone stays as it is.
    if (folder.kind(change.name) == SaveFolder::Kind::Absent)
        return folder.kind(previous) == SaveFolder::Kind::Regular ? Journal::Previous::None
                                                                  : Journal::Previous::NewText;
    // One that is the save already (a kill between their renames) needs nothing staged.
    if (folder.sameFile(change.name, previous)) return Journal::Previous::None;
    return Journal::Previous::OldText;
}

// Staged files of a commit that failed and could not be removed then: a commit begins only beside none, so that no
// left-over can be taken for a part of it.
// The decided ones go first, and their removals reach the disk before the others go, as in `unstage`. So does any
// removal made before: an undoing whose sync failed leaves only staged files to be seen here, and its decided files'
// removals still in the system's cache, where a cut may lose them while it keeps the staged files' removals.
DiskCommit::Outcome clearLeftOvers(SaveFolder& folder) {
    // A listing cut short by the disk could hide a left-over beside which the commit would begin.
    int listing = 0;
    const std::vector<std::string> names = folder.names(&listing);
    if (listing != 0) return failure(listing, folder.path());
    bool synced = false;
    for (const bool decided : {true, false}) {
        bool removed = false;
        for (const std::string& name : names) {
            const auto staged = nameOf(name);
            if (name != kJournalStaged && !staged) continue;
            if ((staged && staged->ending == kDecided) != decided) continue;
            if (!decided && !synced) {
                if (const int error = folder.sync()) return failure(error, folder.path());
                synced = true;
            }
            if (folder.kind(name) != SaveFolder::Kind::Regular) {
                if (!folder.setAside(name)) return failure(EISDIR, name);
            } else if (const int error = folder.remove(name)) {
                return failure(error, name);
            }
            removed = true;
        }
        if (decided && removed) {
            if (const int error = folder.sync()) return failure(error, folder.path());
            synced = true;
        }
    }
    return {};
}

}  // namespace

DiskCommit::Outcome DiskCommit::apply(SaveFolder& folder, const std::vector<Change>& changes, uint64_t number,
                                      bool alike) {
    if (const Outcome cleared = clearLeftOvers(folder); cleared.error != 0) return cleared;
    Steps steps;
    Journal journal{.commit = number, .checked = true};
    std::vector<std::string> staged;
    const auto fail = [&](int error, const std::string& name) {
        unstage(folder, staged);
        return failure(error, name);
    };

    // 1. Staging.
    for (const Change& change : changes) {
        if (!Journal::fitsStagedNames(change.name)) return fail(ENAMETOOLONG, change.name);
        const std::string previous = change.name + std::string(kPrevious);
        for (const std::string& name : {change.name, previous}) {
            if (const int error = clearPlace(folder, name)) return fail(error, name);
        }
        Journal::Entry& entry = journal.entries.emplace_back(
            Journal::Entry{.name = change.name, .removal = !change.data, .bothGenerations = change.bothGenerations});
        if (!change.data) {
            staged.push_back(change.name + std::string(kRemoved));
            steps.next();
            if (const int error = folder.create(staged.back() + std::string(kStaged), "", true))
                return fail(error, change.name);
            continue;
        }
        staged.push_back(change.name);
        steps.next();
        if (const int error = folder.create(change.name + std::string(kStaged), *change.data, true))
            return fail(error, change.name);
        entry.check = Journal::checkOf(*change.data);
        // A claim's commit keeps both generations alike, so that damage of one of its files falls back to this same
        // commit and never splits it.
        entry.previous = previousOf(folder, change, alike);
        if (entry.previous == Journal::Previous::None) continue;
        staged.push_back(previous);
        steps.next();
        const std::string previousStaged = previous + std::string(kStaged);
        if (const int error = entry.previous == Journal::Previous::NewText
                                  ? folder.create(previousStaged, *change.data, true)
                                  : folder.duplicate(change.name, previousStaged, true))
            return fail(error, previous);
    }

    // 2. The journal.
    const std::string journalName(Journal::kName);
    if (const int error = clearPlace(folder, journalName)) return fail(error, journalName);
    steps.next();
    if (const int error = folder.create(std::string(kJournalStaged), journal.text(), true))
        return fail(error, journalName);
    steps.next();
    if (const int error = folder.rename(std::string(kJournalStaged), journalName)) {
        folder.remove(std::string(kJournalStaged));
        return fail(error, journalName);
    }
    // From here the commit is decided, whatever a cut keeps of the names changed after it.
    if (const int error = folder.sync()) return failure(error, folder.path(), true);

    // 3. Decided, then placed.
    for (const std::string& name : staged) {
        steps.next();
        if (const int error = folder.rename(name + std::string(kStaged), name + std::string(kDecided))) {
            // Nothing of the saves has changed: without its journal the commit is dropped, here or at the next start.
            // Its removal reaches the disk before what it staged goes, so that a cut never finishes a commit that
            // the game was told had failed.
            if (folder.remove(journalName) != 0 || folder.sync() != 0) return failure(error, name, true);
            unstage(folder, staged);
            return failure(error, name);
        }
    }
    // The decided names reach the disk before any save is placed. Where a rename can keep neither name (FAT), a cut
    // can then lose a staged text only while nothing of the saves has changed, and the commit is dropped whole; a
    // save's own rename into place that it loses is made again from the previous generation where the commit gave
    // that the same text.
    if (const int error = folder.sync()) return failure(error, folder.path(), true);
    if (Outcome placed = place(folder, changes, steps); placed.error != 0) return placed;
    // The renames reach the disk before the journal goes, so that a cut never keeps its removal without them.
    if (const int error = folder.sync()) return failure(error, folder.path(), true);

    // 4. Its removal reaches the disk too, so that a cut never leaves it beside the staged files of a later commit.
    steps.next();
    if (const int error = folder.remove(journalName)) return failure(error, journalName, true);
    if (const int error = folder.sync()) return failure(error, folder.path());
    return {};
}

DiskCommit::Outcome DiskCommit::applyAlone(SaveFolder& folder, const Change& change) {
    if (!Journal::fitsStagedNames(change.name)) return failure(ENAMETOOLONG, change.name);
    const std::string previous = change.name + std::string(kPrevious);
    for (const std::string& name : {change.name, previous}) {
        if (const int error = clearPlace(folder, name)) return failure(error, name);
    }
    Steps steps;
    if (!change.data) {
        // The previous generation's removal reaches the disk first: a cut that kept only the save's would have a start
        // read the text before the last one from it.
        for (const std::string& name : {previous, change.name}) {
            steps.next();
            if (const int error = folder.remove(name)) return failure(error, name);
            if (const int error = folder.sync()) return failure(error, folder.path());
        }
        return {};
    }
    const std::string staged = change.name + std::string(kStaged);
    const std::string previousStaged = previous + std::string(kStaged);
    const auto fail = [&](int error, const std::string& name) {
        folder.remove(staged);
        folder.remove(previousStaged);
        return failure(error, name);
    };
    steps.next();
    if (const int error = folder.create(staged, *change.data, true)) return fail(error, change.name);
    if (const Journal::Previous kept = previousOf(folder, change, false); kept != Journal::Previous::None) {
        steps.next();
        if (const int error = kept == Journal::Previous::NewText ? folder.create(previousStaged, *change.data, true)
                                                                 : folder.duplicate(change.name, previousStaged, true))
            return fail(error, previous);
        steps.next();
        if (const int error = folder.rename(previousStaged, previous)) return fail(error, previous);
    }
    steps.next();
    if (const int error = folder.rename(staged, change.name)) return fail(error, change.name);
    if (const int error = folder.sync()) return failure(error, folder.path());
    return {};
}

DiskCommit::Outcome DiskCommit::keepPrevious(SaveFolder& folder, const Change& change) {
    const std::string previous = change.name + std::string(kPrevious);
    if (!change.data || folder.kind(previous) != SaveFolder::Kind::Absent ||
        folder.kind(change.name) != SaveFolder::Kind::Regular)
        return {};
    const std::string staged = previous + std::string(kStaged);
    Steps steps;
    steps.next();
    int error = folder.create(staged, *change.data, true);
    if (error == 0) {
        steps.next();
        error = folder.rename(staged, previous);
    }
    if (error == 0) error = folder.sync();
    if (error != 0) {
        folder.remove(staged);
        return failure(error, previous);
    }
    return {};
}

void DiskCommit::watchSteps(std::function<void(int)> watch) {
    stepWatcher() = std::move(watch);
}

}  // namespace engine
