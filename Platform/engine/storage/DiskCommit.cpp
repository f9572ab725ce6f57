#include "engine/storage/DiskCommit.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "engine/storage/Journal.h"

namespace engine {
namespace {

constexpr std::string_view kStaged = ".tmp";
constexpr std::string_view kDecided = ".new";
constexpr std::string_view kPrevious = ".prev";
constexpr std::string_view kRemoved = ".removed";

std::function<void(int)>& stepWatcher() {
    static auto* watch = new std::function<void(int)>;
    return *watch;
}

// Counts the steps of one commit on disk, for a test that stops it between two of them.
class Steps {
public:
    void next() {
        if (stepWatcher()) stepWatcher()(m_count);
        ++m_count;
    }

private:
    int m_count = 0;
};

constexpr std::string_view kJournalStaged = "saves.journal.tmp";

// The staged files of one save, without their ending.
std::vector<std::string> stagedOf(const DiskCommit::Change& change) {
    if (!change.data) return {change.name + std::string(kRemoved)};
    return {change.name + std::string(kPrevious), change.name};
}

DiskCommit::Outcome failure(int error, std::string name, bool unfinished = false) {
    return {.error = error, .name = std::move(name), .unfinished = unfinished};
}

// A thing that is not a regular file, in the place of a save or of its generation, moves aside.
int clearPlace(SaveFolder& folder, const std::string& name) {
    const SaveFolder::Kind kind = folder.kind(name);
    if (kind == SaveFolder::Kind::Absent || kind == SaveFolder::Kind::Regular) return folder.refusesChanges(name);
    return folder.setAside(name) ? 0 : EISDIR;
}

// Step 3 from .new on: each previous generation, then the save, then the removals. A staged file that is gone has
// been renamed already, so that a commit can be finished again after a kill within this.
DiskCommit::Outcome place(SaveFolder& folder, const std::vector<DiskCommit::Change>& changes, Steps& steps) {
    for (const DiskCommit::Change& change : changes) {
        if (!change.data) {
            const std::string marker = change.name + std::string(kRemoved) + std::string(kDecided);
            if (folder.kind(marker) == SaveFolder::Kind::Absent) continue;
            for (const std::string& name : {change.name + std::string(kPrevious), change.name, marker}) {
                steps.next();
                if (const int error = folder.remove(name)) return failure(error, name, true);
            }
            continue;
        }
        for (const std::string& name : stagedOf(change)) {
            const std::string decided = name + std::string(kDecided);
            if (folder.kind(decided) == SaveFolder::Kind::Absent) continue;
            // Something put in the save's way since it was staged, as before a start that finishes it.
            if (const SaveFolder::Kind kind = folder.kind(name);
                kind != SaveFolder::Kind::Absent && kind != SaveFolder::Kind::Regular && !folder.setAside(name))
                return failure(EISDIR, name, true);
            steps.next();
            const int error = folder.rename(decided, name);
            if (error != 0 && error != ENOENT) return failure(error, name, true);
        }
    }
    return {};
}

// Removes what was staged: the decided files first, so that a kill meanwhile leaves a commit that is dropped again.
void unstage(SaveFolder& folder, const std::vector<std::string>& staged) {
    for (const std::string_view ending : {kDecided, kStaged}) {
        for (const std::string& name : staged) folder.remove(name + std::string(ending));
    }
}

// The save and the ending of a staged file of ours: "IDFA_1.dat" and ".prev" for "IDFA_1.dat.prev.new".
struct StagedName {
    std::string save, kind, ending;
};

std::optional<StagedName> stagedName(const std::string& name) {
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

}  // namespace

DiskCommit::Outcome DiskCommit::apply(SaveFolder& folder, const std::vector<Change>& changes, uint64_t number,
                                      bool synced) {
    Steps steps;
    Journal journal{.commit = number};
    std::vector<std::string> staged;
    const auto fail = [&](int error, const std::string& name) {
        unstage(folder, staged);
        return failure(error, name);
    };

    // 1. Staging.
    for (const Change& change : changes) {
        const std::string previous = change.name + std::string(kPrevious);
        for (const std::string& name : {change.name, previous}) {
            if (const int error = clearPlace(folder, name)) return fail(error, name);
        }
        journal.entries.push_back(
            {.name = change.name, .removal = !change.data, .bothGenerations = change.bothGenerations});
        if (!change.data) {
            staged.push_back(change.name + std::string(kRemoved));
            steps.next();
            if (const int error = folder.create(staged.back() + std::string(kStaged), "", synced))
                return fail(error, change.name);
            continue;
        }
        staged.push_back(change.name);
        steps.next();
        if (const int error = folder.create(change.name + std::string(kStaged), *change.data, synced))
            return fail(error, change.name);
        // Every save has a previous generation from its first write on. One that was read instead of a damaged save
        // that is gone stays as it is.
        const bool absent = folder.kind(change.name) == SaveFolder::Kind::Absent;
        if (absent && !change.bothGenerations && folder.kind(previous) == SaveFolder::Kind::Regular) continue;
        staged.push_back(previous);
        steps.next();
        const bool fresh = change.bothGenerations || absent;
        const std::string previousStaged = previous + std::string(kStaged);
        if (const int error = fresh ? folder.create(previousStaged, *change.data, synced)
                                    : folder.duplicate(change.name, previousStaged, synced))
            return fail(error, previous);
    }

    // 2. The journal.
    const std::string journalName(Journal::kName);
    if (const int error = clearPlace(folder, journalName)) return fail(error, journalName);
    steps.next();
    if (const int error = folder.create(std::string(kJournalStaged), journal.text(), synced))
        return fail(error, journalName);
    steps.next();
    if (const int error = folder.rename(std::string(kJournalStaged), journalName)) {
        folder.remove(std::string(kJournalStaged));
        return fail(error, journalName);
    }
    if (synced) {
        if (const int error = folder.sync()) return failure(error, folder.path(), true);
    }

    // 3. Decided, then placed.
    for (const std::string& name : staged) {
        steps.next();
        if (const int error = folder.rename(name + std::string(kStaged), name + std::string(kDecided))) {
            // Nothing of the saves has changed: without its journal the commit is dropped, here or at the next start.
            if (folder.remove(journalName) != 0) return failure(error, name, true);
            unstage(folder, staged);
            return failure(error, name);
        }
    }
    if (Outcome placed = place(folder, changes, steps); placed.error != 0) return placed;
    if (synced) {
        if (const int error = folder.sync()) return failure(error, folder.path(), true);
    }

    // 4.
    steps.next();
    if (const int error = folder.remove(journalName)) return failure(error, journalName, true);
    return {};
}

DiskCommit::Outcome DiskCommit::applyAlone(SaveFolder& folder, const Change& change, bool synced) {
    const std::string previous = change.name + std::string(kPrevious);
    for (const std::string& name : {change.name, previous}) {
        if (const int error = clearPlace(folder, name)) return failure(error, name);
    }
    Steps steps;
    if (!change.data) {
        for (const std::string& name : {previous, change.name}) {
            steps.next();
            if (const int error = folder.remove(name)) return failure(error, name);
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
    if (const int error = folder.create(staged, *change.data, synced)) return fail(error, change.name);
    const bool absent = folder.kind(change.name) == SaveFolder::Kind::Absent;
    steps.next();
    if (const int error = absent || change.bothGenerations ? folder.create(previousStaged, *change.data, synced)
                                                           : folder.duplicate(change.name, previousStaged, synced))
        return fail(error, previous);
    steps.next();
    if (const int error = folder.rename(previousStaged, previous)) return fail(error, previous);
    steps.next();
    if (const int error = folder.rename(staged, change.name)) return fail(error, change.name);
    if (synced) {
        if (const int error = folder.sync()) return failure(error, folder.path());
    }
    return {};
}

DiskCommit::Outcome DiskCommit::keepPrevious(SaveFolder& folder, const Change& change, bool synced) {
    const std::string previous = change.name + std::string(kPrevious);
    if (!change.data || folder.kind(previous) != SaveFolder::Kind::Absent ||
        folder.kind(change.name) != SaveFolder::Kind::Regular)
        return {};
    const std::string staged = previous + std::string(kStaged);
    Steps steps;
    steps.next();
    int error = folder.create(staged, *change.data, synced);
    if (error == 0) {
        steps.next();
        error = folder.rename(staged, previous);
    }
    if (error == 0 && synced) error = folder.sync();
    if (error != 0) {
        folder.remove(staged);
        return failure(error, previous);
    }
    return {};
}

DiskCommit::Outcome DiskCommit::finishLast(SaveFolder& folder) {
    Outcome outcome;
    const std::string journalName(Journal::kName);
    std::optional<Journal> journal;
    if (const SaveFolder::Kind kind = folder.kind(journalName); kind != SaveFolder::Kind::Absent) {
        const SaveFolder::Reading reading = folder.read(journalName, SaveFolder::kLargestSave * 4);
        // A journal that cannot be read for a fault of the disk is neither trusted nor dropped.
        if (!reading.text && kind == SaveFolder::Kind::Regular && reading.error != EFBIG)
            return failure(reading.error, journalName);
        if (reading.text) journal = Journal::read(*reading.text);
        if (!journal) {
            outcome.journalDamaged = true;
            if (!folder.setAside(journalName)) return failure(EIO, journalName);
        }
    }
    if (folder.kind(std::string(kJournalStaged)) != SaveFolder::Kind::Absent &&
        folder.remove(std::string(kJournalStaged)) != 0 && !folder.setAside(std::string(kJournalStaged)))
        return failure(EIO, std::string(kJournalStaged));

    // What is staged, by save.
    std::map<std::string, std::set<std::string>> staged;  // Save, its staged names with their ending.
    bool undecided = false, decided = false;
    for (const std::string& name : folder.names()) {
        const auto found = stagedName(name);
        if (!found) continue;
        if (folder.kind(name) != SaveFolder::Kind::Regular) {
            folder.setAside(name);  // A link or a folder planted at a staged name is not ours.
            continue;
        }
        staged[found->save].insert(name);
        (found->ending == kStaged ? undecided : decided) = true;
    }
    // The writer names every save that it stages. A journal that leaves one out, however whole, is not its writer's:
    // finishing it would place only some of the commit, so the staged files decide.
    const auto named = [&journal](const std::string& save) {
        return std::ranges::find(journal->entries, save, &Journal::Entry::name) != journal->entries.end();
    };
    if (journal && !journal->olderForm &&
        std::ranges::any_of(staged, [&](const auto& entry) { return !named(entry.first); })) {
        journal.reset();
        outcome.journalDamaged = true;
        if (!folder.setAside(journalName)) return failure(EIO, journalName);
    }
    const auto dropAll = [&] {
        for (const std::string_view ending : {kDecided, kStaged}) {
            for (const auto& [save, names] : staged) {
                for (const std::string& name : names) {
                    if (name.ends_with(ending) && folder.remove(name) == 0) ++outcome.dropped;
                }
            }
        }
    };

    std::vector<Change> changes;
    Steps steps;
    if (journal && journal->olderForm) {
        // An older build wrote the texts into the journal itself; its own staged files are not whole.
        dropAll();
        for (const Journal::Entry& entry : journal->entries)
            changes.push_back({.name = entry.name, .data = entry.text, .bothGenerations = entry.bothGenerations});
        Outcome replayed = apply(folder, changes, 0, true);
        replayed.finished = changes.size();
        replayed.journalDamaged = outcome.journalDamaged;
        return replayed;
    }
    if (journal) {
        for (const Journal::Entry& entry : journal->entries) {
            Change change{.name = entry.name, .bothGenerations = entry.bothGenerations};
            if (!entry.removal) change.data = "";
            for (const std::string& name : stagedOf(change)) {
                steps.next();
                const int error = folder.rename(name + std::string(kStaged), name + std::string(kDecided));
                if (error != 0 && error != ENOENT) return failure(error, name, true);
            }
            staged.erase(entry.name);
            changes.push_back(std::move(change));
        }
        dropAll();  // Anything staged that the journal does not name.
    } else if (undecided) {
        dropAll();
        return outcome;
    } else if (decided) {
        for (const auto& [save, names] : staged) {
            Change change{.name = save};
            if (!names.contains(save + std::string(kRemoved) + std::string(kDecided))) change.data = "";
            changes.push_back(std::move(change));
        }
    }
    if (changes.empty()) return outcome;
    if (Outcome placed = place(folder, changes, steps); placed.error != 0) return placed;
    if (const int error = folder.sync()) return failure(error, folder.path(), true);
    if (journal) {
        steps.next();
        if (const int error = folder.remove(journalName)) return failure(error, journalName, true);
    }
    outcome.finished = changes.size();
    return outcome;
}

void DiskCommit::watchSteps(std::function<void(int)> watch) {
    stepWatcher() = std::move(watch);
}

}  // namespace engine
