// The services' log under many threads: whole lines, and a refusal that repeats written once and then counted.
#include <gmock/gmock.h>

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
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::StartsWith("services: refused an HTTP request: too many (and 3999 more like it"));
}

}  // namespace
