#include <sys/resource.h>

#include <csignal>

#include "engine/storage/Files.h"
#include "engine/storage/UserDefaults.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using StorageTest = EngineTest;

TEST_F(StorageTest, InterruptedWriteLeavesTheOldFile) {
    ASSERT_TRUE(Files::writeSave("save.dat", "old"));
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tight{100, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool written = Files::writeSave("save.dat", std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(written);
    EXPECT_EQ(Files::readSave("save.dat"), "old");
}

TEST_F(StorageTest, DefaultsSurviveARestartAndABrokenFileIsKept) {
    UserDefaults::setString("name", "海豚");
    runFrame();
    UserDefaults::reload();
    EXPECT_EQ(UserDefaults::getString("name"), "海豚");
    EXPECT_EQ(UserDefaults::getInt("name", 7), 7);

    Files::writeSave("UserDefaults.json", "{\"name\":");
    UserDefaults::reload();
    EXPECT_FALSE(UserDefaults::has("name"));
    EXPECT_EQ(Files::readSave("UserDefaults.json.bad"), "{\"name\":");
}

}  // namespace
