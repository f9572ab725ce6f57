// The thread that puts the frames' commits on disk, so that a frame never waits for the file system, and the disk's
// side of the saves that it alone touches while it has a commit.
// It knows nothing of the game: it puts one commit at a time on disk and tells whether it got there. The game learns
// that only when it waits for it, at points of its own, so that what it does never depends on how fast the thread was.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DiskCommit.h"
#include "engine/storage/SaveFolder.h"

namespace engine {

struct SaveDisk {
    explicit SaveDisk(std::string path) : folder(std::move(path)) {}

    SaveFolder folder;
    // A decided commit whose renames failed: it is finished before the next one.
    bool unfinished = false;
    // Why the start could not finish the last run's commit: nothing is committed over it.
    std::string broken;
};

class SaveWriter {
public:
    struct Job {
        SaveDisk* disk = nullptr;
        // The commit, and the frame's own part of it that is tried alone when the whole fails.
        std::vector<DiskCommit::Change> whole, fresh;
        // Saves that commit alone, each on its own, and saves read good that are given a previous generation.
        std::vector<DiskCommit::Change> loose, previous;
        uint64_t number = 0;
        // Every save of the commit keeps both generations alike: a claim's.
        bool alike = false;
    };
    struct Landing {
        DiskCommit::Outcome outcome;  // Of the whole.
        bool freshLanded = false;
        std::vector<DiskCommit::Outcome> loose;  // One for each of the job's loose saves.
    };

    static SaveWriter& instance();
    // On the calling thread.
    static Landing land(const Job& job);

    void hand(Job job);
    // Once the commit handed over is done.
    Landing wait();
    // Whether it is done, without waiting.
    bool isDone();

private:
    SaveWriter();
    [[noreturn]] void run();
    // The frame's commit, after the one that the last run or the last commit left unfinished.
    static Landing landFrame(const Job& job);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_job;
    std::optional<Landing> m_landing = Landing{};
};

}  // namespace engine
