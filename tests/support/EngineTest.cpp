/*
 * Gives a test its own temporary data folder, a virtual clock and frames played on demand. Content
 * faults gather in m_contentFaults through a listener, and those the test has not taken fail it in
 * the destructor. Content written by a test goes under FishDownload, the first of the search
 * paths.
 */
#include "support/EngineTest.h"

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Content.h"
#include "engine/core/PendingWork.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "foundation/settings/Settings.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::time_t localTime(const std::string& text) {
    // With -1, mktime itself works out whether summer time holds on that date.
    std::tm fields{.tm_isdst = -1};
    strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &fields);
    return std::mktime(&fields);
}

EngineTest::EngineTest() : m_folder(fs::temp_directory_path() / "tidelorn-test-XXXXXX") {
    // mkdtemp fills in the X's within m_folder itself, so the folder's name is final only from
    // here.
    EXPECT_NE(mkdtemp(m_folder.data()), nullptr);
    Files::setWritableFolder(m_folder);
    Clock::useVirtualTime(localTime("2027-03-01 10:00:00"));
    Settings::get().useNoServices();
    setContentFaultListener([this](const std::string& fault) { m_contentFaults.push_back(fault); });

    const fs::path assets = fs::canonical("/proc/self/exe").parent_path() / "Resources";
    Files::setAssetRoot(assets);
    Files::setSearchPaths({m_folder + "/FishDownload", assets, "orcavale"});
    for (const auto& entry : fs::directory_iterator(assets / "orcavale")) {
        if (entry.is_directory()) Files::addSearchPath(entry.path());
    }
}

EngineTest::~EngineTest() {
    for (const std::string& fault : m_contentFaults) ADD_FAILURE() << fault;
    // The listener captured this, so it must not outlive the test.
    setContentFaultListener(nullptr);
    Files::finishSaves();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

void EngineTest::run(double seconds) {
    // Rounded to whole frames: 0.5 s plays 30, 0.008 s (0.48 of a frame) none.
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) runFrame();
}

void EngineTest::runFrame() {
    Clock::advance(16'667us);
    // Background work ends before the tick, so results don't hang on thread timing.
    EXPECT_TRUE(PendingWork::waitForAll(30s));
    Director::instance().tick(1.0f / 60);
}

// Moves the clock without playing a frame.
void EngineTest::skip(std::time_t seconds) {
    Clock::advance(std::chrono::seconds(seconds));
}

void EngineTest::writeContent(const std::string& name, std::string_view data) {
    fs::create_directories(fs::path(m_folder + "/FishDownload/" + name).parent_path());
    EXPECT_TRUE(Files::writePath(m_folder + "/FishDownload/" + name, data));
}

void EngineTest::removeContent(const std::string& name) {
    EXPECT_TRUE(fs::remove(m_folder + "/FishDownload/" + name));
}

std::vector<std::string> EngineTest::takeContentFaults() {
    return std::exchange(m_contentFaults, {});
}
