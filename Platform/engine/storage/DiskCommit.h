// Puts one commit of saves on the disk so that a commit that cannot finish changes nothing, and finishes or drops,
// at the next start, the one that a kill or a power cut stopped, so that the saves always lie at one whole commit.
//
// A commit goes in four steps:
//  1. Staging: each save's new text is written whole to a new file, NAME.tmp, and, where its previous generation
//     changes, that too as NAME.prev.tmp: the new text when the save is new, keeps both generations alike or the
//     commit does (a claim's) or the folder has no hard links, else a hard link to the save as it is. A
//     removal stages an empty NAME.removed.tmp. Whatever lies in a save's place and is not a regular file is moved
//     aside first; a save that refuses changes stops the commit here, and so does a staged file of a failed commit that
//     cannot be removed (those that can go only once the folder is synced, so that no earlier removal of a .new file
//     is left in the system's cache behind them). Nothing of the saves has changed yet, so any failure only removes
//     what was staged.
//  2. The journal (see Journal), with each new text's length and checksum, written whole and renamed into place: from
//     here the commit is decided.
//  3. Each staged file is renamed from .tmp to .new, then each previous generation's .new into place, then each save's,
//     and each removal made.
//  4. The journal is removed.
// Every commit reaches the disk as it goes: the staged files and the journal before the journal is in place, the
// folder after it (from there the commit is decided, whatever a power cut keeps of the names changed later), after the
// renames to .new (so that a rename that keeps neither name, as FAT's can, loses a staged text only while nothing of
// the saves has changed), after the previous generations' renames into place (so that a cut loses at most one of a
// save's two renames), after the saves' (so that a cut never keeps the journal's removal without them)
// and after the journal's removal (so that no later commit can be taken for it). A cut therefore finds the saves at
// the last commit that returned, or at the one under way, whole: nothing of a commit is ever left only in the
// system's cache.
//
// At a start, a whole journal is finished by its renames once every text it names reads back whole, staged or already
// in place (or, for a save whose rename into place was lost, in its previous generation where the commit gave that the
// same text: it is placed again from there, and such a previous generation whose own rename was lost is placed again
// from the save's text); when one does not (a power cut before it reached the disk) the commit is
// dropped whole, and when one is a file that cannot be read for a fault of the disk the start stops, the commit
// neither finished nor dropped. A staged file of no entry is a left-over of a failed commit and is dropped, unless its
// placing had begun, which no left-over's has. A removal of which no mark is staged while a staged file is still
// .tmp is missing as a text is: no rename follows the journal's sync before every staged name is on the disk. A
// journal that is damaged, cut or missing, whose kinds contradict the staged files, that names a save or a removal of
// which nothing is staged in the stead of a staged save that it leaves out, or that names a file too long to stage or
// one that is no save (a previous generation, a removal's mark, a file set aside, a folder of which nothing is staged),
// is not trusted: the staged files decide. A .tmp left means that no staged file had reached .new yet, so nothing of
// the saves had changed: everything staged is dropped (the .new files first, so that a kill while dropping drops
// again). Only .new files left means the commit was decided and its renames had begun: they are finished, but for an
// empty .new, which is what a cut leaves of a text that never reached the disk. Either way the saves lie at one whole
// commit, the one before or this one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SaveFolder.h"

namespace engine {

class DiskCommit {
public:
    struct Change {
        std::string name;
        std::optional<std::string> data;  // None for a removal, which takes both generations.
        bool bothGenerations = false;
    };

    // The error number, or 0, and the save it came with.
    struct Outcome {
        int error = 0;
        std::string name;
        // The commit was decided but its renames did not all go: it must be finished before any other commit.
        bool unfinished = false;
        // What a start found: files finished or dropped.
        size_t finished = 0, dropped = 0;
        bool journalDamaged = false;
        // The last commit's texts did not all read back whole: it was dropped.
        bool torn = false;
        // The error is that of reading `name`, which exists: the start changed nothing.
        bool unreadable = false;
    };

    // `alike`: every save of the commit keeps both generations alike (a claim's, a purchase's credit), so that damage
    // of one of its files falls back to this same commit.
    static Outcome apply(SaveFolder& folder, const std::vector<Change>& changes, uint64_t number, bool alike);
    // One save on its own, without a journal: staged as NAME.tmp and NAME.prev.tmp as above, then the previous
    // generation and the save renamed into place, each whole, and the folder synced; a kill between leaves the old
    // save with itself as its previous generation, and a start drops what is left staged. A removal takes the
    // previous generation first, synced before the save goes.
    static Outcome applyAlone(SaveFolder& folder, const Change& change);
    // Gives a save that has no previous generation one: a file of its own (not a link, which damage of the save in
    // place would reach too) with the text that was read good. One that is there, whatever it is, is never replaced.
    static Outcome keepPrevious(SaveFolder& folder, const Change& change);
    // What a run that ended in the middle of a commit left, finished or dropped.
    static Outcome finishLast(SaveFolder& folder);

    // For tests of what a kill leaves: called with the number of each step of a commit on disk, before the step.
    static void watchSteps(std::function<void(int)> watch);
};

}  // namespace engine
