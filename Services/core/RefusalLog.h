// The services' lines on standard error. Each line goes out whole, in one write, whichever thread tells it, and a
// refusal that repeats within a second is counted and told once with its count rather than written each time.
// The lines are written by a thread of the log's own, so that a standard error that is full or gone holds up nobody:
// when too many wait, a line is left out and counted, and the next line written says how many were.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace services {

class RefusalLog {
public:
    static constexpr std::chrono::seconds kQuietTime{1};
    // Lines that may wait to be written, at most.
    static constexpr size_t kMostWaiting = 16 << 10;

    // The one log of the process. It lasts as long as the process does, so that its writer never outlives it.
    static RefusalLog& instance();

    // "services: refused WHAT: REASON", unless the same was told within the quiet time.
    void refused(const std::string& what, const std::string& reason);
    // A line that may come again and again, as for every write to a full disk: unless a line of the same kind was
    // told within the quiet time, when it is counted.
    void repeated(const std::string& kind, const std::string& line);
    // A line of its own, always told.
    void line(const std::string& text);

    // Waits until every line told so far is written or left out, for at most the time given; false when some still
    // wait, as behind a standard error that nobody reads.
    bool flush(std::chrono::milliseconds most);

private:
    RefusalLog() = default;
    void enqueue(std::string text);
    void writeLines();

    struct Repeats {
        std::chrono::steady_clock::time_point toldAt;
        size_t untold = 0;
    };

    std::mutex m_toldMutex;
    std::map<std::string, Repeats> m_told;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_waiting;
    size_t m_leftOut = 0;
    bool m_writing = false;  // A line taken from the queue is being written.
    std::thread m_writer;
};

}  // namespace services
