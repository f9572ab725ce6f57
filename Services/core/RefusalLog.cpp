#include "Services/core/RefusalLog.h"

#include <unistd.h>

#include <cerrno>

namespace services {
namespace {

// Refusals told lately, at most; older ones are forgotten first, so a flood of new reasons keeps it small.
constexpr size_t kMostRemembered = 256;

void writeWhole(std::string text) {
    text += '\n';
    std::string_view left = text;
    while (!left.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        left.remove_prefix(written);
    }
}

}  // namespace

RefusalLog& RefusalLog::instance() {
    static RefusalLog log;
    return log;
}

void RefusalLog::refused(const std::string& what, const std::string& reason) {
    const std::string text = "services: refused " + what + ": " + reason;
    repeated(text, text);
}

void RefusalLog::repeated(const std::string& told, const std::string& line) {
    std::string text = line;
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(m_mutex);
    const auto found = m_told.find(told);
    if (found != m_told.end() && now - found->second.toldAt < kQuietTime) {
        ++found->second.untold;
        return;
    }
    if (found != m_told.end() && found->second.untold > 0) {
        text += " (and " + std::to_string(found->second.untold) + " more like it in the last " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - found->second.toldAt).count()) +
                " s)";
    }
    if (found == m_told.end() && m_told.size() >= kMostRemembered) {
        std::erase_if(m_told, [now](const auto& entry) { return now - entry.second.toldAt >= kQuietTime; });
        if (m_told.size() >= kMostRemembered) m_told.erase(m_told.begin());
    }
    writeWhole(text);
    m_told[told] = {now, 0};
}

void RefusalLog::line(const std::string& text) {
    const std::lock_guard lock(m_mutex);
    writeWhole(text);
}

}  // namespace services
