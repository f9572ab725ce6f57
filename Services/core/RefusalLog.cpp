#include "Services/core/RefusalLog.h"

#include <unistd.h>

#include <cerrno>

namespace services {
namespace {

// Refusals told lately, at most; older ones are forgotten first, so a flood of new reasons keeps it small.
constexpr size_t kMostRemembered = 256;

void writeWhole(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // Nobody reads it: the line is lost, as the log's lines are when nobody looks.
        if (written <= 0) return;
        text.remove_prefix(written);
    }
}

}  // namespace

RefusalLog& RefusalLog::instance() {
    // Never destroyed: its writer may be waiting on a standard error that nobody reads when the process ends.
    static RefusalLog* const log = new RefusalLog;
    return *log;
}

void RefusalLog::refused(const std::string& what, const std::string& reason) {
    const std::string text = "services: refused " + what + ": " + reason;
    repeated(text, text);
}

void RefusalLog::repeated(const std::string& told, const std::string& line) {
    std::string text = line;
    const auto now = std::chrono::steady_clock::now();
    {
        const std::lock_guard lock(m_toldMutex);
        const auto found = m_told.find(told);
        if (found != m_told.end() && now - found->second.toldAt < kQuietTime) {
            ++found->second.untold;
            return;
        }
        if (found != m_told.end() && found->second.untold > 0) {
            text +=
                " (and " + std::to_string(found->second.untold) + " more like it in the last " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - found->second.toldAt).count()) +
                " s)";
        }
        if (found == m_told.end() && m_told.size() >= kMostRemembered) {
            std::erase_if(m_told, [now](const auto& entry) { return now - entry.second.toldAt >= kQuietTime; });
            if (m_told.size() >= kMostRemembered) m_told.erase(m_told.begin());
        }
        m_told[told] = {now, 0};
    }
    enqueue(std::move(text));
}

void RefusalLog::line(const std::string& text) {
    enqueue(text);
}

void RefusalLog::enqueue(std::string text) {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_writer.joinable()) m_writer = std::thread([this] { writeLines(); });
        if (m_waiting.size() >= kMostWaiting) {
            ++m_leftOut;
            return;
        }
        m_waiting.push_back(std::move(text));
    }
    m_changed.notify_all();
}

bool RefusalLog::flush(std::chrono::milliseconds most) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, most, [this] { return m_waiting.empty() && !m_writing; });
}

void RefusalLog::writeLines() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return !m_waiting.empty(); });
        std::string text = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (m_leftOut > 0) {
            text += "\nservices: " + std::to_string(m_leftOut) +
                    " lines of the log were left out, standard error taking them too slowly";
            m_leftOut = 0;
        }
        text += '\n';
        m_writing = true;
        lock.unlock();
        writeWhole(text);
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}

}  // namespace services
