// The fixture under every test that touches the engine: an empty data folder, the baked content, a virtual clock
// that starts on Monday 2027-03-01 10:00:00 local time, and a failure for any missing content.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// "2027-03-01 10:00:00" in the local time zone.
std::time_t localTime(const std::string& text);

class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Runs frames of 1/60 s. Replies that are in flight arrive before each.
    void run(double seconds);
    void runFrame();
    // Moves the clock on without running the frames between.
    void skip(std::time_t seconds);

    // Puts a file where it is found before the packaged one of that name.
    void writeContent(const std::string& name, std::string_view data);
    void removeContent(const std::string& name);
    // The content faults so far. Taking them keeps them from failing the test.
    std::vector<std::string> takeContentFaults();

private:
    std::string m_folder;
    std::vector<std::string> m_contentFaults;
};
