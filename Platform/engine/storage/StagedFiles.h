// What a commit on disk and a start's recovery of one share: the names that a commit stages, the step counter that
// tests stop a commit at, and the renames that place a decided commit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/DiskCommit.h"
#include "engine/storage/SaveFolder.h"

namespace engine::staged {

inline constexpr std::string_view kStaged = ".tmp";
inline constexpr std::string_view kDecided = ".new";
inline constexpr std::string_view kPrevious = ".prev";
inline constexpr std::string_view kRemoved = ".removed";
inline constexpr std::string_view kJournalStaged = "saves.journal.tmp";

std::function<void(int)>& stepWatcher();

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

// The staged files of one save, without their ending: its previous generation and itself, or its removal's mark.
std::vector<std::string> stagedOf(const DiskCommit::Change& change);
DiskCommit::Outcome failure(int error, std::string name, bool unfinished = false);
// Every previous generation, synced, then every save and removal, from .new on. A staged file that is gone has been
// renamed already, so that a commit can be finished again after a kill within this.
DiskCommit::Outcome place(SaveFolder& folder, const std::vector<DiskCommit::Change>& changes, Steps& steps);

// The save and the ending of a staged file of ours: "IDFA_1.dat", ".prev" and ".new" for "IDFA_1.dat.prev.new".
struct StagedName {
    std::string save, kind, ending;
};
std::optional<StagedName> nameOf(const std::string& name);

}  // namespace engine::staged
