#include <gmock/gmock.h>

#include "engine/storage/Files.h"
#include "engine/storage/UserDefaults.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"

using namespace engine;

namespace {

using StorageTest = EngineTest;

TEST_F(StorageTest, InterruptedWriteLeavesTheOldFile) {
    ASSERT_TRUE(Files::writeSave("save.dat", "old"));
    const bool written = onFullDisk([] { return Files::writeSave("save.dat", std::string(1000, 'x')); }, 100);

    EXPECT_FALSE(written);
    EXPECT_EQ(Files::readSave("save.dat"), "old");
}

// Records of a fixed size are appended: one that does not fit must leave no piece of itself behind.
TEST_F(StorageTest, AnAppendThatDoesNotFitLeavesTheFileAsItWas) {
    ASSERT_TRUE(Files::appendSave("records.dat", std::string(60, 'a')));
    const bool appended = onFullDisk([] { return Files::appendSave("records.dat", std::string(60, 'b')); }, 100);

    EXPECT_FALSE(appended);
    EXPECT_EQ(Files::readSave("records.dat"), std::string(60, 'a'));
    EXPECT_TRUE(Files::appendSave("records.dat", std::string(60, 'c')));
    EXPECT_EQ(Files::readSave("records.dat"), std::string(60, 'a') + std::string(60, 'c'));
}

// A purchase asks whether what it changed reached the disk: a save whose write failed is known until it is written.
TEST_F(StorageTest, FailedSavesAreKnownUntilWrittenAgain) {
    ASSERT_TRUE(Files::writeSave("before.dat", "old"));
    onFullDisk([] { return Files::writeSave("before.dat", "new"); });
    const uint64_t mark = Files::saveMark();
    UserDefaults::setInt("coins", 5);
    onFullDisk([] {
        UserDefaults::flush();
        Files::finishSaves();
    });
    EXPECT_FALSE(onFullDisk([] { return Files::writeSave("a.dat", "a") || Files::appendSave("b.dat", "b"); }));
    EXPECT_TRUE(Files::writeSave("c.dat", "c"));

    EXPECT_EQ(Files::savesFailedSince(mark), (std::vector<std::string>{"UserDefaults.json", "a.dat", "b.dat"}));
    EXPECT_FALSE(Files::isSaved("before.dat"));
    UserDefaults::flush();  // Nothing changed since, but the last write failed.
    EXPECT_TRUE(Files::writeSave("a.dat", "a"));
    Files::removeSave("b.dat");
    EXPECT_THAT(Files::savesFailedSince(mark), testing::IsEmpty());
    EXPECT_TRUE(Files::isSaved("c.dat"));
    EXPECT_EQ(Files::readSave("UserDefaults.json"), R"({"coins":5})");
}

// Queued saves stay in order with the ones written at once, and reading gives the latest asked for. A frame's latest
// of each file is on disk by the end of the next frame, which also makes a failure known; until then the game goes on
// as if nothing had happened.
TEST_F(StorageTest, QueuedSavesKeepTheirOrderAndAreOnDiskAFrameLater) {
    Files::queueSave("order.dat", "1");
    EXPECT_TRUE(Files::writeSave("order.dat", "2"));
    Files::queueSave("order.dat", "3");
    Files::queueSave("other.dat", "4");
    EXPECT_EQ(Files::readSave("order.dat"), "3");
    Files::endFrame();
    Files::queueSave("order.dat", "5");
    EXPECT_EQ(Files::readSave("order.dat"), "5");
    EXPECT_EQ(Files::readSave("other.dat"), "4");

    const std::string path = Files::writableFolder() + "frame.dat";
    Files::queueSave("frame.dat", "first");
    Files::queueSave("frame.dat", "last");
    Files::endFrame();
    Files::endFrame();
    EXPECT_EQ(Files::readPath(path), "last");

    // A frame that wrote at once left a state from within itself on disk: it ends with its own saves written.
    Files::queueSave("frame.dat", "before");
    EXPECT_TRUE(Files::writeSave("at-once.dat", "now"));
    EXPECT_EQ(Files::readPath(path), "before");
    Files::queueSave("frame.dat", "after");
    Files::endFrame();
    EXPECT_EQ(Files::readPath(path), "after");
    Files::endFrame();

    onFullDisk([] {
        Files::queueSave("frame.dat", std::string(1000, 'x'));
        Files::endFrame();
        EXPECT_TRUE(Files::isSaved("frame.dat"));
        Files::endFrame();
    }, 100);
    EXPECT_FALSE(Files::isSaved("frame.dat"));
    EXPECT_EQ(Files::readPath(path), "after");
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
