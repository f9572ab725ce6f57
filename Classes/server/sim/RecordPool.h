// Records that are reused and never move: the live ones in the order they were taken, and a queue of free ones.
#pragma once

#include <algorithm>
#include <deque>
#include <vector>

namespace FishSpace {

template <typename Record>
class RecordPool {
public:
    // The free record that activate() takes next: the oldest, or a new one.
    Record& spare() {
        if (m_free.empty()) m_free.push_back(&m_storage.emplace_back());
        return *m_free.front();
    }

    Record* activate() {
        m_live.push_back(&spare());
        m_free.pop_front();
        return m_live.back();
    }

    // False when the record is not live.
    bool recycle(Record* record) {
        if (std::erase(m_live, record) == 0) return false;
        m_free.push_back(record);
        return true;
    }

    // The first live record that passes the test, or null.
    template <typename Test>
    Record* find(Test test) const {
        const auto found = std::ranges::find_if(m_live, [&](const Record* record) { return test(*record); });
        return found == m_live.end() ? nullptr : *found;
    }

    const std::vector<Record*>& live() const { return m_live; }

    void clear() {
        m_live.clear();
        m_free.clear();
        m_storage.clear();
    }

private:
    std::deque<Record> m_storage;
    std::vector<Record*> m_live;
    std::deque<Record*> m_free;
};

}  // namespace FishSpace
