#include "engine/storage/SaveTogether.h"

#include "engine/storage/Files.h"

namespace engine {

SaveTogether::SaveTogether(bool synced) : m_synced(synced) {
    Files::holdCommits();
}

SaveTogether::~SaveTogether() {
    commit();
}

bool SaveTogether::commit() {
    if (!m_open) return true;
    m_open = false;
    return Files::releaseCommits(m_synced);
}

}  // namespace engine
