// The services' log under many threads: whole lines, and a refusal that repeats written once and then counted.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <sstream>
#include <thread>

#include "Services/core/RefusalLog.h"

using services::RefusalLog;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(RefusalLogTest, ManyThreadsWriteWholeLinesAndARepeatIsCounted) {
    RefusalLog& log = RefusalLog::instance();
    testing::internal::CaptureStderr();
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < 8; ++thread) {
            threads.emplace_back([&log, thread] {
                for (int i = 0; i < 1000; ++i) {
                    log.refused("an HTTP request", thread % 2 ? "too many" : "too long");
                    log.line("services: line " + std::to_string(thread) + ' ' + std::to_string(i));
                }
            });
        }
    }
    ASSERT_TRUE(log.flush(std::chrono::seconds(30)));
    std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStderr());
    EXPECT_EQ(lines.size(), 8002u);
    EXPECT_EQ(std::ranges::count(lines, "services: refused an HTTP request: too many"), 1);
    EXPECT_EQ(std::ranges::count(lines, "services: refused an HTTP request: too long"), 1);
    EXPECT_TRUE(std::ranges::all_of(lines, [](const std::string& line) {
        return line.starts_with("services: ") && line.find("services: ", 1) == std::string::npos;
    }));

    std::this_thread::sleep_for(RefusalLog::kQuietTime);
    testing::internal::CaptureStderr();
    log.refused("an HTTP request", "too many");
    ASSERT_TRUE(log.flush(std::chrono::seconds(30)));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::StartsWith("services: refused an HTTP request: too many (and 3999 more like it"));
}

// Standard error a pipe that nobody reads: telling lines never waits on it, and what did not fit is counted.
TEST(RefusalLogTest, AFullStandardErrorHoldsUpNobody) {
    RefusalLog& log = RefusalLog::instance();
    ASSERT_TRUE(log.flush(std::chrono::seconds(30)));
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    const int standardError = dup(STDERR_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);

    // Far more than the pipe and the queue hold: were a line written by the thread that tells it, this would stop.
    constexpr int kLines = 4 * RefusalLog::kMostWaiting;
    for (int i = 0; i < kLines; ++i) log.line("services: line " + std::to_string(i));
    EXPECT_FALSE(log.flush(std::chrono::milliseconds(100)));

    std::string read;
    std::thread drain([&] {
        std::array<char, 1 << 16> buffer;
        for (ssize_t count; (count = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
            read.append(buffer.data(), count);
    });
    ASSERT_TRUE(log.flush(std::chrono::seconds(30)));
    log.line("services: the last");
    ASSERT_TRUE(log.flush(std::chrono::seconds(30)));
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    close(pipeEnds[1]);
    drain.join();
    close(pipeEnds[0]);

    const std::vector<std::string> lines = linesOf(read);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "services: the last");
    EXPECT_LT(lines.size(), size_t(kLines));
    // Each line is written or counted as left out, once. How often the count is written depends on when the writer
    // got a core between the lines: once when it drained into the pipe before the queue filled, more on a loaded
    // machine.
    int written = 0, leftOut = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("services: line ")) ++written;
        if (line.find("left out") != std::string::npos) leftOut += std::stoi(line.substr(line.find(' ') + 1));
    }
    EXPECT_GT(leftOut, 0);
    EXPECT_EQ(written + leftOut, kLines);
    EXPECT_TRUE(std::ranges::all_of(lines, [](const std::string& line) {
        return line.starts_with("services: ") && line.find("services: ", 1) == std::string::npos;
    }));
}

}  // namespace
