#include <sys/resource.h>

#include <csignal>

#include "engine/storage/Files.h"
#include "engine/storage/UserDefaults.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using StorageTest = EngineTest;

// Whatever the function writes beyond the first 100 bytes of a file fails, as on a full disk.
template <typename Write>
bool withFilesOf100Bytes(Write write) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tight{100, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &limit);
    return written;
}

TEST_F(StorageTest, InterruptedWriteLeavesTheOldFile) {
    ASSERT_TRUE(Files::writeSave("save.dat", "old"));
    const bool written = withFilesOf100Bytes([] { return Files::writeSave("save.dat", std::string(1000, 'x')); });

    EXPECT_FALSE(written);
    EXPECT_EQ(Files::readSave("save.dat"), "old");
}

// Records of a fixed size are appended: one that does not fit must leave no piece of itself behind.
TEST_F(StorageTest, AnAppendThatDoesNotFitLeavesTheFileAsItWas) {
    ASSERT_TRUE(Files::appendSave("records.dat", std::string(60, 'a')));
    const bool appended = withFilesOf100Bytes([] { return Files::appendSave("records.dat", std::string(60, 'b')); });

    EXPECT_FALSE(appended);
    EXPECT_EQ(Files::readSave("records.dat"), std::string(60, 'a'));
    EXPECT_TRUE(Files::appendSave("records.dat", std::string(60, 'c')));
    EXPECT_EQ(Files::readSave("records.dat"), std::string(60, 'a') + std::string(60, 'c'));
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
