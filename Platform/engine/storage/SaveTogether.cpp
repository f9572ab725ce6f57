#include "engine/storage/SaveTogether.h"

#include "engine/storage/Files.h"

namespace engine {

SaveTogether::SaveTogether(bool synced) : m_synced(synced) {
    Files::holdCommits();
}

// Nobody waits for the end of one that goes out of scope: a claim within it that handed its commit to the writer's
// thread keeps it there, rather than have it land at once on the caller's.
SaveTogether::~SaveTogether() {
    if (m_open && Files::landingAwaited()) {
        commitThen([](bool) {});
    } else {
        commit();
    }
}

bool SaveTogether::commit() {
    if (!m_open) return true;
    m_open = false;
    return Files::releaseCommits(m_synced);
}

void SaveTogether::commitThen(std::function<void(bool landed)> landed) {
    if (!m_open) {
        Files::syncSavesThen(std::move(landed));
        return;
    }
    m_open = false;
    Files::releaseCommitsThen(std::move(landed));
}

}  // namespace engine
