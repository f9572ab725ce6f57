// Puts one commit of saves on the disk so that a commit that cannot finish changes nothing, and finishes or drops,
// at the next start, the one that a kill or a power cut stopped, so that the saves always lie at one whole commit.
//
// A commit goes in four steps:
//  1. Staging: each save's new text is written whole to a new file, NAME.tmp, and so is its previous generation,
//     NAME.prev.tmp (a hard link to the save as it is, or a copy where the folder has no hard links, or the new text
//     when the save is new or keeps both generations alike); a removal stages an empty NAME.removed.tmp. Whatever
//     lies in a save's place and is not a regular file is moved aside first; a save that refuses changes stops the
//     commit here. Nothing of the saves has changed yet, so any failure only removes what was staged.
//  2. The journal (see Journal), written whole and renamed into place: from here the commit is decided.
//  3. Each staged file is renamed from .tmp to .new, then each .new over its save (the previous generation first),
//     and each removal made.
//  4. The journal is removed.
// Synced, the staged files and the journal reach the disk before the journal is in place, and the folder after it
// and after the renames.
//
// At a start, a whole journal is finished by its renames. One that is damaged, cut or missing, or that leaves out a
// save staged beside it, is not trusted: the staged files decide. A .tmp left means that no staged file had reached
// .new yet, so nothing of the saves had changed: everything staged is dropped (the .new files first, so that a kill
// while dropping drops again). Only .new files left means the commit was decided and its renames had begun: they are
// finished. Either way the saves lie at one whole commit, the one before or this one.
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
    };

    static Outcome apply(SaveFolder& folder, const std::vector<Change>& changes, uint64_t number, bool synced);
    // One save on its own, without a journal: staged as NAME.tmp and NAME.prev.tmp as above, then the previous
    // generation and the save renamed into place, each whole; a kill between leaves the old save with itself as its
    // previous generation, and a start drops what is left staged. A removal takes the previous generation first.
    static Outcome applyAlone(SaveFolder& folder, const Change& change, bool synced);
    // Gives a save that has no previous generation one: a file of its own (not a link, which damage of the save in
    // place would reach too) with the text that was read good. One that is there, whatever it is, is never replaced.
    static Outcome keepPrevious(SaveFolder& folder, const Change& change, bool synced);
    // What a run that ended in the middle of a commit left, finished or dropped.
    static Outcome finishLast(SaveFolder& folder);

    // For tests of what a kill leaves: called with the number of each step of a commit on disk, before the step.
    static void watchSteps(std::function<void(int)> watch);
};

}  // namespace engine
