// The services' lines on standard error. Each line goes out whole, in one write, whichever thread writes it, and a
// refusal that repeats within a second is counted and told once with its count rather than written each time.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace services {

class RefusalLog {
public:
    static constexpr std::chrono::seconds kQuietTime{1};

    // The one log of the process.
    static RefusalLog& instance();

    // "services: refused WHAT: REASON", unless the same was told within the quiet time.
    void refused(const std::string& what, const std::string& reason);
    // A line that may come again and again, as for every write to a full disk: unless a line of the same kind was
    // told within the quiet time, when it is counted.
    void repeated(const std::string& kind, const std::string& line);
    // A line of its own, always written.
    void line(const std::string& text);

private:
    struct Repeats {
        std::chrono::steady_clock::time_point toldAt;
        size_t untold = 0;
    };

    std::mutex m_mutex;
    std::map<std::string, Repeats> m_told;
};

}  // namespace services
