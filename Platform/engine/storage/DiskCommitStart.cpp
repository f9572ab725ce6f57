// The start's side of DiskCommit: what a run that ended in the middle of a commit left, finished or dropped.
#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DiskCommit.h"
#include "engine/storage/Journal.h"
#include "engine/storage/StagedFiles.h"

namespace engine {

using namespace staged;

namespace {

// What is staged, by save: its staged names with their endings.
using Staged = std::map<std::string, std::set<std::string>>;

bool hasAny(const Staged& staged, const std::string& save, std::string_view kind) {
    const auto found = staged.find(save);
    if (found == staged.end()) return false;
    return std::ranges::any_of(found->second, [&](const std::string& name) {
        return name == save + std::string(kind) + std::string(kStaged) ||
               name == save + std::string(kind) + std::string(kDecided);
    });
}

// A journal whose kinds contradict what is staged beside it: a removal with a text staged, a write with a removal
// staged, or a previous generation staged where it says none was. Not its writer's.
bool contradicts(const Journal& journal, const Staged& staged) {
    return std::ranges::any_of(journal.entries, [&](const Journal::Entry& entry) {
        if (entry.removal) return hasAny(staged, entry.name, "") || hasAny(staged, entry.name, kPrevious);
        if (hasAny(staged, entry.name, kRemoved)) return true;
        return journal.checked && entry.previous == Journal::Previous::None && hasAny(staged, entry.name, kPrevious);
    });
}

// A file staged for a save of no entry that is one file with the save or its previous generation holds nothing new: a
// rename between two names of one file, by a build that left the first name behind.
bool isLinkLeftOver(const SaveFolder& folder, const std::string& save, const std::string& name) {
    return folder.sameFile(name, save) || folder.sameFile(name, save + std::string(kPrevious));
}

// Whether the text staged under `generation` (NAME or NAME.prev), or else in its place, is the one the journal says.
bool readsBack(const SaveFolder& folder, const std::string& generation, const Journal::Check& check,
               bool placedCounts) {
    for (const std::string_view ending : {kDecided, kStaged}) {
        const std::string name = generation + std::string(ending);
        if (folder.kind(name) == SaveFolder::Kind::Absent) continue;
        const SaveFolder::Reading reading = folder.read(name);
        return reading.text && Journal::checkOf(*reading.text) == check;
    }
    if (!placedCounts) return true;
    const SaveFolder::Reading reading = folder.read(generation);
    return reading.text && Journal::checkOf(*reading.text) == check;
}

// A save whose new text is neither staged whole nor in place, while its previous generation, which the commit gave
// the same text, is: a file system whose rename can keep neither name (FAT) lost the save's rename into place in a
// cut, its old text left in its place or nothing. Its text is found again in that generation. (A staged text of the
// save that does not read back is what a start stopped while it placed such a text again left.) Whether the previous
// generation is where the text must be found, before it is read.
bool mayBeLostIntoPlace(const SaveFolder& folder, const Journal::Entry& entry) {
    if (entry.removal || !entry.check || entry.previous != Journal::Previous::NewText) return false;
    const std::string previous = entry.name + std::string(kPrevious);
    for (const std::string_view ending : {kDecided, kStaged}) {
        if (folder.kind(previous + std::string(ending)) != SaveFolder::Kind::Absent) return false;
    }
    return std::ranges::none_of(
        std::vector{entry.name + std::string(kDecided), entry.name + std::string(kStaged), entry.name},
        [&](const std::string& name) {
            const SaveFolder::Reading reading = folder.read(name);
            return reading.text && Journal::checkOf(*reading.text) == *entry.check;
        });
}

bool lostIntoPlace(const SaveFolder& folder, const Journal::Entry& entry) {
    if (!mayBeLostIntoPlace(folder, entry)) return false;
    const SaveFolder::Reading kept = folder.read(entry.name + std::string(kPrevious));
    return kept.text && Journal::checkOf(*kept.text) == *entry.check;
}

// Where a claim's previous generation lost its rename into place in a cut (its old text left there) while the save's
// new text is found whole, staged or in place: where that text is, so that the generation is staged again from it.
std::optional<std::string> previousLostFrom(const SaveFolder& folder, const Journal::Entry& entry) {
    if (entry.removal || !entry.check || entry.previous != Journal::Previous::NewText) return std::nullopt;
    const std::string previous = entry.name + std::string(kPrevious);
    for (const std::string_view ending : {kDecided, kStaged}) {
        if (folder.kind(previous + std::string(ending)) != SaveFolder::Kind::Absent) return std::nullopt;
    }
    const auto checks = [&](const std::string& name) {
        const SaveFolder::Reading reading = folder.read(name);
        return reading.text && Journal::checkOf(*reading.text) == *entry.check;
    };
    if (checks(previous)) return std::nullopt;
    for (const std::string& name :
         {entry.name + std::string(kDecided), entry.name + std::string(kStaged), entry.name}) {
        if (checks(name)) return name;
    }
    return std::nullopt;
}

// Stages `to` as decided again from the text of `from`, which the journal checked: a copy of its own, so that damage of
// one of them still falls back to the other, or on a full disk a second name of it, which needs no room (where the
// folder has no hard links either, `to` stays as the cut left it). The error number, or 0.
int stageAgain(SaveFolder& folder, const std::string& from, const std::string& to) {
    const auto full = [](int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; };
    const std::string decided = to + std::string(kDecided);
    log(folder.pathOf(to), ": its rename into place was lost; placed again from ", from);
    if (const int error = folder.remove(to + std::string(kStaged))) return error;
    const SaveFolder::Reading kept = folder.read(from);
    int error = kept.text ? folder.create(decided, *kept.text, true) : kept.error;
    if (full(error)) error = folder.duplicate(from, decided, true);
    if (!full(error)) return error;
    folder.remove(decided);
    return 0;
}

// A commit syncs its staged files and its journal before its first rename, and places nothing until every staged file
// is decided: while one of them is still undecided, a removal's mark is gone only where a cut lost its name before that
// sync. Such a removal is missing as a staged text is, and a forged one never removes a save that its commit did not.
bool markLost(const Journal& journal, const Staged& staged) {
    const auto undecided = [&](const Journal::Entry& entry) {
        const auto found = staged.find(entry.name);
        return found != staged.end() &&
               std::ranges::any_of(found->second, [](const std::string& name) { return name.ends_with(kStaged); });
    };
    return std::ranges::any_of(journal.entries, undecided) &&
           std::ranges::any_of(journal.entries, [&](const Journal::Entry& entry) {
               return entry.removal && !hasAny(staged, entry.name, kRemoved);
           });
}

// Every staged text of the commit reads back whole: each save's own, staged or already in place (or found again in its
// previous generation), and a previous generation of the new text where one is still staged; and no removal's mark is
// lost.
bool readsBackWhole(const SaveFolder& folder, const Journal& journal, const Staged& staged) {
    if (journal.checked && markLost(journal, staged)) return false;
    return std::ranges::all_of(journal.entries, [&](const Journal::Entry& entry) {
        if (entry.removal || !entry.check) return true;
        if (!readsBack(folder, entry.name, *entry.check, true) && !lostIntoPlace(folder, entry)) return false;
        return entry.previous != Journal::Previous::NewText ||
               readsBack(folder, entry.name + std::string(kPrevious), *entry.check, false);
    });
}

// A removal whose save's previous generation is gone while the save and the mark are not has begun to be placed, by
// what is on disk alone.
bool removalBegun(const SaveFolder& folder, const std::string& save, const Staged& staged) {
    return hasAny(staged, save, kRemoved) && folder.kind(save) == SaveFolder::Kind::Regular &&
           folder.kind(save + std::string(kPrevious)) == SaveFolder::Kind::Absent;
}

// So has a save whose previous generation is staged no more while its new text still is, and is the save as it was
// (the link that was staged) or that new text (a claim's) while the save is not. Neither needs the journal's check,
// which a forged journal may give wrong. Of a left-over (`left`) only the second counts: two kills in a row may leave a
// save and its previous generation one file beside a staged text of a failed commit.
bool previousPlaced(const SaveFolder& folder, const Journal::Entry& entry, const Staged& staged, bool left = false) {
    const std::string previous = entry.name + std::string(kPrevious);
    const std::string decided = entry.name + std::string(kDecided);
    if (entry.removal || hasAny(staged, entry.name, kPrevious) || !hasAny(staged, entry.name, "") ||
        folder.kind(decided) != SaveFolder::Kind::Regular || folder.kind(previous) != SaveFolder::Kind::Regular)
        return false;
    if (!left && folder.sameFile(previous, entry.name)) return true;
    const SaveFolder::Reading kept = folder.read(previous), text = folder.read(decided), save = folder.read(entry.name);
    return kept.text && text.text && !text.text->empty() && *kept.text == *text.text && save.text != text.text;
}

// Whether the renames into place have begun: a removal or a previous generation placed, or a save placed whole, its
// text staged no more and the save that text. One placed before its text reached the disk (empty, as a cut leaves it)
// is read from its previous generation, which is the one from before the commit, so dropping the rest still leaves
// the commit before.
bool renamesBegun(const SaveFolder& folder, const Journal& journal, const Staged& staged) {
    return std::ranges::any_of(journal.entries, [&](const Journal::Entry& entry) {
        if (entry.removal) return removalBegun(folder, entry.name, staged);
        if (previousPlaced(folder, entry, staged)) return true;
        if (!entry.check || hasAny(staged, entry.name, "")) return false;
        const SaveFolder::Reading reading = folder.read(entry.name);
        return reading.text && !reading.text->empty() && Journal::checkOf(*reading.text) == *entry.check;
    });
}

// A file that exists and cannot be read for a fault of the disk, or of its mode (the player's account may not read
// it), is no sign of what the commit left: taken for a text that does not read back, a save already placed would
// make the start drop the rest of its commit, and a staged text would be dropped unread. What the start reads is read
// before anything changes: every text of the journal's saves, staged or in place, and, where nothing is left
// undecided, every decided file; the first that cannot be read, if any. A left-over that is only dropped is not read.
// Nor is a previous generation, but for that of a save whose new text is found nowhere else: where a rename into place
// was lost, an unreadable one would have the start take the commit for torn and let the staged files decide, leaving
// that save's old text beside the rest of the commit for good.
std::optional<DiskCommit::Outcome> firstUnreadable(const SaveFolder& folder, const std::optional<Journal>& journal) {
    std::vector<std::string> names, decided;
    bool undecided = false;
    for (const std::string& name : folder.names()) {
        const auto staged = nameOf(name);
        if (!staged) continue;
        if (staged->ending == kDecided) decided.push_back(name);
        undecided |= staged->ending == kStaged;
    }
    if (journal) {
        for (const Journal::Entry& entry : journal->entries) {
            if (entry.removal) continue;
            for (const std::string& generation : {entry.name, entry.name + std::string(kPrevious)}) {
                names.push_back(generation + std::string(kDecided));
                names.push_back(generation + std::string(kStaged));
            }
            names.push_back(entry.name);
            if (mayBeLostIntoPlace(folder, entry)) names.push_back(entry.name + std::string(kPrevious));
        }
    }
    if (!undecided) names.insert(names.end(), decided.begin(), decided.end());
    for (const std::string& name : names) {
        if (folder.kind(name) != SaveFolder::Kind::Regular) continue;
        const SaveFolder::Reading reading = folder.read(name);
        if (reading.text || reading.error == ENOENT || reading.error == EFBIG) continue;
        DiskCommit::Outcome outcome = failure(reading.error, name);
        outcome.unreadable = true;
        return outcome;
    }
    return std::nullopt;
}

}  // namespace

DiskCommit::Outcome DiskCommit::finishLast(SaveFolder& folder) {
    // What a commit left is found by the folder's listing: one that fails part way (a bad block of the folder) would
    // hide some of its staged files, and the rest would be taken for all of them.
    if (int listing = 0; folder.names(&listing), listing != 0) {
        Outcome unlisted = failure(listing, "");
        unlisted.unreadable = true;
        return unlisted;
    }
    Outcome outcome;
    const std::string journalName(Journal::kName);
    std::optional<Journal> journal;
    const auto distrust = [&](std::string_view why) {
        journal.reset();
        outcome.journalDamaged = true;
        return folder.setAside(journalName, why);
    };
    if (const SaveFolder::Kind kind = folder.kind(journalName); kind != SaveFolder::Kind::Absent) {
        const SaveFolder::Reading reading = folder.read(journalName, SaveFolder::kLargestSave * 4);
        // A journal that cannot be read for a fault of the disk is neither trusted nor dropped.
        if (!reading.text && kind == SaveFolder::Kind::Regular && reading.error != EFBIG) {
            Outcome unread = failure(reading.error, journalName);
            unread.unreadable = true;
            return unread;
        }
        if (reading.text) journal = Journal::read(*reading.text);
        if (!journal && !distrust("is damaged, cut or not a journal")) return failure(EIO, journalName);
    }
    // Nor is anything else of the commit that cannot be read.
    if (std::optional<Outcome> unread = firstUnreadable(folder, journal)) return *unread;
    if (folder.kind(std::string(kJournalStaged)) != SaveFolder::Kind::Absent &&
        folder.remove(std::string(kJournalStaged)) != 0 && !folder.setAside(std::string(kJournalStaged)))
        return failure(EIO, std::string(kJournalStaged));

    Staged staged;
    bool undecided = false, decided = false;
    for (const std::string& name : folder.names()) {
        const auto found = nameOf(name);
        if (!found) continue;
        if (folder.kind(name) != SaveFolder::Kind::Regular) {
            folder.setAside(name);  // A link or a folder planted at a staged name is not ours.
            continue;
        }
        staged[found->save].insert(name);
        (found->ending == kStaged ? undecided : decided) = true;
    }
    const auto named = [&journal](const std::string& save) {
        return std::ranges::find(journal->entries, save, &Journal::Entry::name) != journal->entries.end();
    };
    // A save staged beside the journal that it leaves out, but for a link left by a rename that did nothing.
    const auto leavesOutAStagedSave = [&] {
        return std::ranges::any_of(staged, [&](const auto& entry) {
            return !named(entry.first) && std::ranges::any_of(entry.second, [&](const std::string& name) {
                return !isLinkLeftOver(folder, entry.first, name);
            });
        });
    };
    // The decided files go first, and their removals reach the disk before the others go: decided files that lie
    // with neither journal nor staged files beside them are finished by a start, so a cut must never keep part of
    // them. So do the removals of decided files that the last run made: a run whose undoing could not sync them
    // leaves only staged files to be seen here, and those removals in the system's cache, where a cut may lose them
    // while it keeps the staged files' removals. Where one cannot be removed, or the folder cannot be synced, the
    // others stay beside them, so that the next start drops them too.
    const auto dropAll = [&] {
        const auto removeAll = [&](std::string_view ending) {
            bool kept = false;
            for (const auto& [save, names] : staged) {
                for (const std::string& name : names) {
                    if (!name.ends_with(ending)) continue;
                    if (folder.remove(name) == 0) {
                        ++outcome.dropped;
                    } else {
                        kept = true;
                    }
                }
            }
            return !kept;
        };
        const size_t before = outcome.dropped;
        if (!removeAll(kDecided)) return;
        const bool undecided = std::ranges::any_of(staged, [](const auto& entry) {
            return std::ranges::any_of(entry.second, [](const std::string& name) { return name.ends_with(kStaged); });
        });
        if ((undecided || outcome.dropped > before) && folder.sync() != 0) return;
        if (undecided) removeAll(kStaged);
    };

    if (journal) {
        // Saves are files: a journal that names anything else (a folder of the services) of which nothing is staged
        // is not its writer's. (An older build wrote the texts into the journal itself, and stages nothing.) Something
        // planted in the place of a save that is staged is moved aside when the save is placed.
        const bool onlyFiles = std::ranges::all_of(journal->entries, [&](const Journal::Entry& entry) {
            const SaveFolder::Kind kind = folder.kind(entry.name);
            return kind == SaveFolder::Kind::Absent || kind == SaveFolder::Kind::Regular ||
                   (!journal->olderForm && staged.contains(entry.name));
        });
        if (!onlyFiles && !distrust("names a folder or a link, not a save")) return failure(EIO, journalName);
    }
    if (journal &&
        std::ranges::any_of(journal->entries, [&](const auto& entry) { return folder.isKeptOut(entry.name); }) &&
        !distrust("names a file that holds no save"))
        return failure(EIO, journalName);
    if (journal && !journal->olderForm && contradicts(*journal, staged) &&
        !distrust("does not match the files staged beside it"))
        return failure(EIO, journalName);
    // The second form carries no check of its texts: there, a staged save that it leaves out (but for a link left by
    // a rename that did nothing) means that it is not its writer's, and the staged files decide. The current form's
    // texts are read back, and a staged file of no entry is a left-over of a commit that failed: it is dropped.
    if (journal && !journal->olderForm && !journal->checked && leavesOutAStagedSave() &&
        !distrust("leaves out a save staged beside it"))
        return failure(EIO, journalName);

    // A staged save that the journal leaves out is a left-over of a failed commit, which never began to place one:
    // where its placing has begun, the journal is not its writer's.
    if (journal && journal->checked &&
        std::ranges::any_of(staged,
                            [&](const auto& entry) {
                                return !named(entry.first) &&
                                       (removalBegun(folder, entry.first, staged) ||
                                        previousPlaced(folder, {.name = entry.first}, staged, true));
                            }) &&
        !distrust("leaves out a save whose placing had begun"))
        return failure(EIO, journalName);

    // A save of which nothing is staged or in place, or a removal of which no mark is staged, named in place of one
    // that is staged and that the journal leaves out, is a forgery: what is staged decides. (Nothing at all of a save
    // is also what a cut leaves when the name of its staged text had not reached the disk, and a cut while a commit is
    // placed may keep the removal of a removal's mark and not of its save; but a left-over of a failed commit lies
    // beside a journal only where a cut lost its removal with the journal's sync, before any rename, and the staged
    // files then drop the commit whole, as the journal's missing text or mark would. A link left by a rename between
    // two names of one file is no staged save.)
    if (journal && journal->checked &&
        std::ranges::any_of(journal->entries,
                            [&](const Journal::Entry& entry) {
                                return entry.removal ? !hasAny(staged, entry.name, kRemoved)
                                                     : !hasAny(staged, entry.name, "") &&
                                                           folder.kind(entry.name) == SaveFolder::Kind::Absent;
                            }) &&
        leavesOutAStagedSave() &&
        !distrust("names a save or a removal of which nothing is staged, and leaves out one that is"))
        return failure(EIO, journalName);
    std::vector<Change> changes;
    Steps steps;
    if (journal && journal->olderForm) {
        dropAll();  // Its own staged files are not whole.
        for (const Journal::Entry& entry : journal->entries)
            changes.push_back({.name = entry.name, .data = entry.text, .bothGenerations = entry.bothGenerations});
        Outcome replayed = apply(folder, changes, 0, true);
        replayed.finished = changes.size();
        replayed.journalDamaged = outcome.journalDamaged;
        return replayed;
    }
    // A journal that decided nothing goes once its staged files are dealt with.
    const auto forget = [&](const std::optional<Journal>& dropped) {
        if (!dropped) return outcome;
        if (const int error = folder.sync()) return failure(error, folder.path());
        if (const int error = folder.remove(journalName)) return failure(error, journalName);
        if (const int error = folder.sync()) return failure(error, folder.path());
        return outcome;
    };
    // A journal whose texts do not all read back whole (a power cut before they reached the disk, or a journal that
    // is not its writer's) is finished by none of its renames. While none of its saves has been placed, nothing of
    // them has changed, and it is dropped whole; once its renames had begun, the staged files decide,
    // and of those it names, one that does not read back as it says is dropped rather than placed.
    std::optional<Journal> torn;
    if (journal && !readsBackWhole(folder, *journal, staged)) {
        outcome.torn = true;
        torn = std::exchange(journal, std::nullopt);
        const bool untouched = !renamesBegun(folder, *torn, staged);
        log(folder.pathOf(journalName), ": the texts of the last commit did not all read back whole; ",
            untouched ? "it is dropped" : "its renames had begun: the staged files decide");
        if (untouched) {
            dropAll();
            return forget(torn);
        }
    }
    // A staged text reaches the disk before its journal, so that one which reads whole is placed whatever a journal
    // that did not read back says of it: such a journal may be a forgery, and dropping the text would leave its save
    // behind the rest of the commit.
    const auto readsBadly = [&](const std::string& name) {
        const SaveFolder::Reading reading = folder.read(name);
        return reading.text && reading.text->empty();
    };
    if (journal) {
        // A save whose rename into place a cut lost is staged again from its previous generation.
        for (const Journal::Entry& entry : journal->entries) {
            if (!lostIntoPlace(folder, entry)) continue;
            steps.next();
            if (const int error = stageAgain(folder, entry.name + std::string(kPrevious), entry.name))
                return failure(error, entry.name, true);
        }
        // And a claim's previous generation whose rename was lost, from the save's text, so that both stay alike.
        for (const Journal::Entry& entry : journal->entries) {
            const std::optional<std::string> from = previousLostFrom(folder, entry);
            if (!from) continue;
            steps.next();
            const std::string previous = entry.name + std::string(kPrevious);
            if (const int error = stageAgain(folder, *from, previous)) return failure(error, previous, true);
        }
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
        // The decided names reach the disk before any save is placed, as in the commit itself.
        if (const int error = folder.sync()) return failure(error, folder.path(), true);
        dropAll();  // Anything staged that the journal does not name.
    } else if (undecided) {
        dropAll();
        return forget(torn);
    } else if (decided) {
        // Without a journal a .new is no proof of its text: an empty one is what a cut leaves of a text that never
        // reached the disk, and is dropped rather than placed over the save.
        for (const auto& [save, names] : staged) {
            Change change{.name = save};
            if (!names.contains(save + std::string(kRemoved) + std::string(kDecided))) change.data = "";
            for (const std::string& name : names) {
                if (change.data && readsBadly(name) && folder.remove(name) == 0) ++outcome.dropped;
            }
            changes.push_back(std::move(change));
        }
    }
    if (changes.empty()) return forget(torn);
    if (Outcome placed = place(folder, changes, steps); placed.error != 0) return placed;
    if (const int error = folder.sync()) return failure(error, folder.path(), true);
    outcome.finished = changes.size();
    if (torn) return forget(torn);
    if (journal) {
        steps.next();
        if (const int error = folder.remove(journalName)) return failure(error, journalName, true);
        if (const int error = folder.sync()) return failure(error, folder.path());
    }
    return outcome;
}

}  // namespace engine
