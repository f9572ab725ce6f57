// A save that exists and cannot be read is never taken for absent, since a commit on what the game took in its place
// would write over it for good: the start refuses with the file's name and changes nothing, and a read that fails
// later stops every commit. The disk's failures come from the shim beside this file, which the test program links.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/storage/Files.h"
#include "engine/storage/Journal.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/UserDefaults.h"
#include "model/save/SavedModel.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::HasSubstr;

namespace {

enum class Generation { Save, Previous, Both };

// How a file fails: its reads (EIO), its opens (EACCES, as for a file that the player's account may not read), or its
// look-ups and opens (EIO_LOOKUP, a bad block under its inode).
enum class Way { Reads, Opens, LookUps };

int errorOf(Way way) {
    return way == Way::Opens ? EACCES : EIO;
}

// What a look-up of a file that exists may fail with besides a fault of the disk: a folder that the account may not
// search, no memory for it, too many links on the way, a path too long, a size that the call cannot tell.
constexpr std::array kLookUpErrors{EIO, EACCES, ENOMEM, ELOOP, ENAMETOOLONG, EOVERFLOW};

// The file, the way, which of its generations fails.
using Failure = std::tuple<std::string, Way, Generation>;

std::string nameOf(const testing::TestParamInfo<Failure>& info) {
    const auto& [file, way, generation] = info.param;
    constexpr std::array kGenerations{"save", "prev", "both"};
    constexpr std::array kWays{"_EIO_", "_EACCES_", "_LookUp_"};
    return file.substr(0, file.find('.')) + kWays[static_cast<int>(way)] + kGenerations[static_cast<int>(generation)];
}

class UnreadableSaveTest : public EngineTest {
protected:
    ~UnreadableSaveTest() override { unsetenv("TIDELORN_UNREADABLE"); }

    // Every file of the data folder with its text, read past the shim's names.
    static std::map<std::string, std::string> folder() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Files::writableFolder())) {
            const std::string name = entry.path().filename();
            if (entry.is_regular_file()) files[name] = Files::readPath(entry.path()).value_or("(unreadable)");
        }
        return files;
    }

    // A look-up's error, for Way::LookUps, where it is not EIO.
    static void failReads(const std::vector<std::string>& names, Way way, int lookUpError = EIO) {
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
        setenv("TIDELORN_UNREADABLE", list.c_str(), 1);
        constexpr std::array kWays{"EIO", "EACCES", "EIO_LOOKUP"};
        setenv("TIDELORN_UNREADABLE_ERROR", kWays[static_cast<int>(way)], 1);
        setenv("TIDELORN_UNREADABLE_LOOKUP_ERROR", std::to_string(lookUpError).c_str(), 1);
    }
    static void healDisk() { unsetenv("TIDELORN_UNREADABLE"); }
};

class StartOnUnreadableSave : public UnreadableSaveTest, public testing::WithParamInterface<Failure> {};

// The start reads every save once before the game reads any: the save, its previous generation or both failing
// stop it with one line that names the file and the reason, and nothing of the folder changes, whatever the game
// saves before it gives up; once the disk is well again, every file is as it was.
TEST_P(StartOnUnreadableSave, RefusesWithTheFilesNameAndChangesNothing) {
    const auto& [file, way, generation] = GetParam();
    const int error = errorOf(way);
    ASSERT_TRUE(Files::writeSave(file, R"({"v":1})"));
    ASSERT_TRUE(Files::writeSave(file, R"({"v":2})"));
    ASSERT_TRUE(Files::writeSave("Other.dat", "other"));
    const auto before = folder();
    ASSERT_TRUE(before.contains(file + ".prev"));

    const std::string save = file, previous = file + ".prev";
    const std::vector<std::string> unreadable = generation == Generation::Save       ? std::vector{save}
                                                : generation == Generation::Previous ? std::vector{previous}
                                                                                     : std::vector{save, previous};
    failReads(unreadable, way);
    const std::string line = Files::findUnreadableSave();
    // Of both, whichever the folder lists first.
    EXPECT_THAT(line, HasSubstr("cannot read the save " + Files::writableFolder() + file));
    EXPECT_THAT(line, HasSubstr(std::string(": ") + std::strerror(error)));
    if (unreadable.size() == 1) {
        EXPECT_THAT(line, HasSubstr(Files::writableFolder() + unreadable.front() + ": "));
    }
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(Files::unreadableSave(), line);

    EXPECT_FALSE(Files::writeSave(file, "{}"));
    Files::queueSave("Other.dat", "changed");
    UserDefaults::setInt("coins", 1);
    Files::endFrame();
    Files::syncSaves();
    EXPECT_FALSE(Files::finishSaves());

    healDisk();
    EXPECT_EQ(folder(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, StartOnUnreadableSave,
                         testing::Combine(testing::Values("UserDefaults.json", "DailyLand.dat", "IDFA_1.dat",
                                                          "SkillPropInfo.dat"),
                                          testing::Values(Way::Reads, Way::Opens, Way::LookUps),
                                          testing::Values(Generation::Save, Generation::Previous, Generation::Both)),
                         nameOf);

// A save or its previous generation whose look-ups and opens fail with any error but its absence is a save that cannot
// be read, whatever the error: the start stops with one line that names it and the error, and changes nothing.
// Taken for something planted in its place, it was moved aside (ELOOP) or passed over, and the game read the other
// generation or the defaults in its place.
// The error, and the generation that fails.
using LookUpFailure = std::tuple<int, std::string>;
class StartOnSaveThatCannotBeLookedUp : public UnreadableSaveTest, public testing::WithParamInterface<LookUpFailure> {};

TEST_P(StartOnSaveThatCannotBeLookedUp, RefusesWithTheFilesNameAndTheError) {
    const auto& [error, name] = GetParam();
    ASSERT_TRUE(Files::writeSave("Purse.dat", R"({"coins":5000})"));
    ASSERT_TRUE(Files::writeSave("Purse.dat", R"({"coins":753000})"));
    const auto before = folder();
    failReads({name}, Way::LookUps, error);
    EXPECT_THAT(Files::findUnreadableSave(),
                HasSubstr("cannot read the save " + Files::writableFolder() + name + ": " + std::strerror(error)));
    EXPECT_FALSE(Files::writeSave("Purse.dat", "{}"));
    healDisk();
    EXPECT_EQ(folder(), before);
}

std::string lookUpCaseName(const testing::TestParamInfo<LookUpFailure>& info) {
    const auto& [error, name] = info.param;
    return std::string(strerrorname_np(error)) + (name.ends_with(".prev") ? "_prev" : "_save");
}

INSTANTIATE_TEST_SUITE_P(Table, StartOnSaveThatCannotBeLookedUp,
                         testing::Combine(testing::ValuesIn(kLookUpErrors),
                                          testing::Values("Purse.dat", "Purse.dat.prev")),
                         lookUpCaseName);

// A folder or a link in a save's place is no save that cannot be read: it stops nothing and is moved aside when the
// game reads there, as before; an absent save stays absent.
TEST_F(UnreadableSaveTest, WhatIsNoSaveStopsNoStart) {
    std::filesystem::create_directory(Files::writableFolder() + "Folder.dat");
    std::filesystem::create_symlink("/dev/zero", Files::writableFolder() + "Link.dat");
    ASSERT_TRUE(Files::writeSave("Kept.dat.bad", "set aside long ago"));
    failReads({"Kept.dat.bad"}, Way::Reads);
    EXPECT_EQ(Files::findUnreadableSave(), "");
    EXPECT_EQ(Files::readGoodSave("Folder.dat"), std::nullopt);
    EXPECT_EQ(Files::readGoodSave("Absent.dat"), std::nullopt);
    EXPECT_TRUE(Files::writeSave("Folder.dat", "a save at last"));
    EXPECT_EQ(Files::unreadableSave(), "");
}

// A commit of a.dat a1 -> a2 and b.dat b1 -> b2 that a kill cut short, then a start that cannot even look a file of
// it up: such a file is no more a thing planted in a save's place than one that cannot be read is absent. The start
// stops with one line that names it and changes nothing, and the start on the healed disk finishes the commit whole.
// Taken for no file, a save already placed made the start drop the other's staged text, splitting the commit for good.
TEST_F(UnreadableSaveTest, AStartThatCannotLookUpAFileOfTheLastCommitChangesNothing) {
    const std::string folderPath = Files::writableFolder();
    const auto put = [&](const std::string& name, std::string_view text) {
        ASSERT_TRUE(Files::writePath(folderPath + name, text));
    };
    const auto text = [&](const std::string& name) { return Files::readPath(folderPath + name).value_or("-"); };
    Journal journal{.commit = 7, .checked = true};
    for (const auto& [name, written] : {std::pair{"a.dat", "a2"}, std::pair{"b.dat", "b2"}})
        journal.entries.push_back(
            {.name = name, .previous = Journal::Previous::OldText, .check = Journal::checkOf(written)});
    // A save's new text staged as decided, with a link to the save as its previous generation.
    const auto decide = [&](const std::string& save, std::string_view staged) {
        put(save + ".new", staged);
        ASSERT_EQ(link((folderPath + save).c_str(), (folderPath + save + ".prev.new").c_str()), 0);
    };
    // The kill came after a.dat was placed (placed), or before either was.
    for (const bool placed : {true, false}) {
        for (const std::string& name : SaveFolder(folderPath).names()) std::filesystem::remove(folderPath + name);
        put("saves.journal", journal.text());
        put("a.dat.prev", "a0");
        put("a.dat", "a1");
        put("b.dat.prev", "b0");
        put("b.dat", "b1");
        if (placed) {
            put("a.dat.prev", "a1");
            put("a.dat", "a2");
        } else {
            decide("a.dat", "a2");
        }
        decide("b.dat", "b2");
        const std::string unreadable = placed ? "a.dat" : "b.dat.new";
        const std::vector<std::string> names = SaveFolder(folderPath).names();

        for (const int error : kLookUpErrors) {
            failReads({unreadable}, Way::LookUps, error);
            ASSERT_EQ(Files::openWritableFolder(folderPath), "");
            EXPECT_THAT(Files::finishLastCommit(),
                        HasSubstr("cannot read " + folderPath + unreadable + ": " + std::strerror(error)))
                << unreadable;
            healDisk();
            EXPECT_THAT(SaveFolder(folderPath).names(), testing::UnorderedElementsAreArray(names)) << unreadable;
        }

        ASSERT_EQ(Files::openWritableFolder(folderPath), "");
        EXPECT_EQ(Files::finishLastCommit(), "") << unreadable;
        EXPECT_EQ(text("a.dat") + text("b.dat"), "a2b2") << unreadable;
        EXPECT_EQ(text("a.dat.prev") + text("b.dat.prev"), "a1b1") << unreadable;
        EXPECT_THAT(SaveFolder(folderPath).names(), testing::UnorderedElementsAre("a.dat", "a.dat.prev", "b.dat",
                                                                                  "b.dat.prev"))
            << unreadable;
    }
}

// A commit of a.dat a1 -> a2 and b.dat b1 -> b2 killed with a.dat's text decided and b.dat's still staged, its
// journal cut: the staged files decide, and b.dat.tmp drops the commit whole. A listing of the folder that fails
// before it comes to b.dat.tmp (a bad block of the folder) must stop the start, not pass for the whole folder: taken
// for one, it showed only decided files, and the start placed a.dat alone, splitting the commit for good.
TEST_F(UnreadableSaveTest, AListingOfTheFolderThatFailsStopsTheStartUnchanged) {
    const std::string folderPath = Files::writableFolder();
    const auto put = [&](const std::string& name, std::string_view text) {
        ASSERT_TRUE(Files::writePath(folderPath + name, text));
    };
    const auto text = [&](const std::string& name) { return Files::readPath(folderPath + name).value_or("-"); };
    for (const auto& [name, written] : {std::pair{"a.dat", "a1"}, std::pair{"b.dat", "b1"}}) {
        put(std::string(name) + ".prev", written);
        put(name, written);
    }
    put("a.dat.new", "a2");
    put("a.dat.prev.new", "a1");
    put("b.dat.tmp", "b2");
    put("saves.journal", "tidelorn saves 3\ncommit 7\nwrite 12");
    const std::map<std::string, std::string> before = folder();

    setenv("TIDELORN_UNLISTED", "b.dat.tmp", 1);
    ASSERT_EQ(Files::openWritableFolder(folderPath), "");
    EXPECT_THAT(Files::finishLastCommit(), HasSubstr("cannot read " + folderPath + ": " + std::strerror(EIO)));
    unsetenv("TIDELORN_UNLISTED");
    EXPECT_EQ(folder(), before);

    ASSERT_EQ(Files::openWritableFolder(folderPath), "");
    EXPECT_EQ(Files::finishLastCommit(), "");
    EXPECT_EQ(text("a.dat") + text("b.dat"), "a1b1") << "dropped whole on the healed disk";
}

struct Purse : SavedModel {
    Purse() : SavedModel("Purse.dat") { result = load(); }
    void describe(SaveFields& f) override { f("coins", coins, kAmount); }
    int64_t coins = 1000;
    LoadResult result = LoadResult::Missing;
};

// A save read again in the middle of play, after the start found it well, that fails then: its previous generation
// is not read in its place, the game is told once, and from then on nothing at all is committed, neither the
// model's defaults over the file nor any other save.
TEST_F(UnreadableSaveTest, AReadThatFailsInPlayStopsEveryCommit) {
    std::vector<std::string> told;
    Files::onCannotRead(
        [&told](const std::string& name, int error) { told.push_back(name + " " + std::strerror(error)); });
    Purse rich;
    rich.coins = 5000;
    ASSERT_TRUE(rich.saveNow());
    rich.coins = 753000;
    ASSERT_TRUE(rich.saveNow());
    ASSERT_TRUE(Files::writeSave("Second.dat", "second"));
    ASSERT_EQ(Files::findUnreadableSave(), "");
    // The start's own reading is what the game's first read of a save finds.
    EXPECT_EQ(Purse().coins, 753000);
    EXPECT_EQ(Files::readSave("Second.dat"), "second");
    const auto before = folder();

    failReads({"Purse.dat", "Second.dat"}, Way::Reads);
    Purse read;
    EXPECT_EQ(read.coins, 1000);
    EXPECT_EQ(Files::readGoodSave("Second.dat"), std::nullopt);
    EXPECT_THAT(told, testing::ElementsAre("Purse.dat " + std::string(std::strerror(EIO))));
    EXPECT_THAT(Files::unreadableSave(), HasSubstr("Purse.dat"));

    healDisk();
    EXPECT_FALSE(read.saveNow());
    UserDefaults::setInt("coins", 1);
    Files::queueSave("Other.dat", "new");
    Files::endFrame();
    EXPECT_FALSE(Files::finishSaves());
    Files::syncSaves();
    EXPECT_EQ(folder(), before);
}

// The start reads every save from the disk once: the game's first read of each finds what the start read, and a save
// of it since is read as it was saved.
TEST_F(UnreadableSaveTest, TheGameFindsWhatTheStartRead) {
    Purse rich;
    rich.coins = 753000;
    ASSERT_TRUE(rich.saveNow());
    ASSERT_EQ(Files::findUnreadableSave(), "");
    failReads({"Purse.dat"}, Way::Reads);
    EXPECT_EQ(Purse().coins, 753000);
    EXPECT_EQ(Files::unreadableSave(), "");

    healDisk();
    rich.coins = 5;
    ASSERT_TRUE(rich.saveNow());
    ASSERT_TRUE(Files::writeSave("Other.dat", "other"));
    EXPECT_EQ(Purse().coins, 5);
}

}  // namespace
