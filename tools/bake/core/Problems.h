// Collects what went wrong, from any thread, so that one run reports every faulty source.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace bake {

class Problems {
public:
    // `where` names the source file, and the frame if there is one.
    void add(const std::string& where, const std::string& what) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(where + ": " + what);
    }

    std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

    bool empty() const { return lines().empty(); }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

}  // namespace bake
