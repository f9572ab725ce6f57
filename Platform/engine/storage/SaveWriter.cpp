/*
 * Puts one commit at a time on disk, on a detached thread or, through land(), on the caller's. A
 * job goes in by hand(), the thread takes it, lands it with the lock released and leaves the
 * result for wait() and isDone(). The mutex guards only that exchange, not the SaveDisk that the
 * job points to, so nobody else may touch that until the landing is there.
 */
#include "engine/storage/SaveWriter.h"

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/storage/Files.h"

namespace engine {

SaveWriter& SaveWriter::instance() {
    // Never deleted, since the detached thread uses its members until the process ends.
    static auto* writer = new SaveWriter;
    return *writer;
}

SaveWriter::SaveWriter() {
    std::thread([this] { run(); }).detach();
    // A game that ends without shutting down still leaves what it asked for on disk.
    std::atexit([] { Files::finishSaves(); });
}

SaveWriter::Landing SaveWriter::land(const Job& job) {
    SaveDisk& disk = *job.disk;
    Landing landing = landFrame(job);
    // Nothing else lands over a decided commit that is not finished.
    const DiskCommit::Outcome held{.error = landing.outcome.error, .name = landing.outcome.name};
    for (const DiskCommit::Change& change : job.loose)
        landing.loose.push_back(disk.unfinished || !disk.broken.empty() ? held
                                                                        : DiskCommit::applyAlone(disk.folder, change));
    for (const DiskCommit::Change& change : job.previous) {
        if (disk.unfinished || !disk.broken.empty()) break;
        // A previous generation that cannot be made now is tried again at the next start.
        DiskCommit::keepPrevious(disk.folder, change);
    }
    return landing;
}

SaveWriter::Landing SaveWriter::landFrame(const Job& job) {
    SaveDisk& disk = *job.disk;
    if (!disk.broken.empty()) return {{.error = ENOTRECOVERABLE, .name = "the saves of the last run"}};
    if (disk.unfinished) {
        // On failure the flag stays set: this job's changes are not applied, and the next job
        // tries the finish again first.
        if (DiskCommit::Outcome finished = DiskCommit::finishLast(disk.folder); finished.error != 0)
            return {std::move(finished)};
        disk.unfinished = false;
    }
    if (job.whole.empty()) return {};
    Landing landing{DiskCommit::apply(disk.folder, job.whole, job.number, job.alike)};
    disk.unfinished = landing.outcome.unfinished;
    // Of 5 changes with 2 fresh, a failed whole has the 2 applied alone, while the outcome keeps
    // the error of the 5.
    if (landing.outcome.error == 0 || disk.unfinished || job.fresh.empty() || job.fresh.size() == job.whole.size())
        return landing;
    const DiskCommit::Outcome fresh = DiskCommit::apply(disk.folder, job.fresh, job.number, job.alike);
    disk.unfinished = fresh.unfinished;
    landing.freshLanded = fresh.error == 0;
    return landing;
}

// Only once the last job is done: an earlier job's landing that arrives after the reset would be
// taken for this one's.
void SaveWriter::hand(Job job) {
    const std::lock_guard lock(m_mutex);
    m_job = std::move(job);
    m_landing.reset();
    m_changed.notify_all();
}

SaveWriter::Landing SaveWriter::wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_landing.has_value(); });
    return *m_landing;
}

bool SaveWriter::isDone() {
    const std::lock_guard lock(m_mutex);
    return m_landing.has_value();
}

void SaveWriter::run() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_job.has_value(); });
        const Job job = std::move(*m_job);
        m_job.reset();
        lock.unlock();
        Landing landing = land(job);
        lock.lock();
        m_landing = std::move(landing);
        m_changed.notify_all();
    }
}

}  // namespace engine
