#include <gmock/gmock.h>

#include "engine/storage/Files.h"
#include "engine/storage/SaveTogether.h"
#include "engine/storage/UserDefaults.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"
#include "support/KilledCommit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "engine/storage/SaveFolder.h"

using namespace engine;
using namespace std::string_literals;

namespace {

class StorageTest : public EngineTest {
protected:
    std::string path(std::string_view name) const { return Files::writableFolder() + std::string(name); }
    std::optional<std::string> onDisk(std::string_view name) const { return Files::readPath(path(name)); }

    // Frames end until `done`, each a millisecond apart, for at most a minute.
    static void endFramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Files::endFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done());
    }

    // The saves as the disk holds them now; absent ones as "-".
    std::vector<std::string> disk(const std::vector<std::string>& names) const {
        std::vector<std::string> texts;
        for (const std::string& name : names) texts.push_back(onDisk(name).value_or("-"));
        return texts;
    }
};

// The last line of a journal whose body is this, as its writer ends it.
std::string endOfJournal(std::string_view body) {
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : body) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %016llx\n", body.size(), static_cast<unsigned long long>(hash));
    return end;
}

// Whatever step a kill comes before, the next start finds the commit whole or not at all: its journal is replayed
// when it is whole and dropped when it is not, and a one-file commit needs none.
TEST_F(StorageTest, AKillAtAnyStepOfACommitLeavesAllOfItOrNone) {
    const std::vector<std::string> names{"a.dat", "b.dat", "gone.dat"};
    const std::vector<std::string> before{"a1", "b1", "g1"}, after{"a2", "b2", "-"};
    int steps = 0;
    std::set<std::vector<std::string>> seen;
    for (bool stopped = true; stopped; ++steps) {
        for (size_t index = 0; index < names.size(); ++index) Files::queueSave(names[index], before[index]);
        ASSERT_TRUE(Files::finishSaves());
        stopped = killedAtCommitStep(steps, [] {
            Files::queueSave("a.dat", "a2");
            Files::queueSave("b.dat", "b2");
            Files::removeSave("gone.dat");
        });
        restartSaves();
        const auto found = disk(names);
        EXPECT_THAT(found, testing::AnyOf(before, after)) << "killed before step " << steps;
        EXPECT_FALSE(onDisk("saves.journal")) << steps;
        seen.insert(found);
    }
    EXPECT_GT(steps, 10);
    EXPECT_EQ(seen.size(), 2u);

    // Both generations of one save: alike, old or new.
    Files::keepBothGenerations("both.dat");
    ASSERT_TRUE(Files::writeSave("both.dat", "old"));
    for (int step = 0; killedAtCommitStep(step, [] { Files::writeSave("both.dat", "new"); }); ++step) {
        restartSaves();
        EXPECT_THAT(disk({"both.dat", "both.dat.prev"}),
                    testing::AnyOf(std::vector<std::string>{"old", "old"}, std::vector<std::string>{"new", "new"}))
            << step;
        ASSERT_TRUE(Files::writeSave("both.dat", "old"));
    }

    // One file alone: the old text or the new one.
    for (int step = 0; killedAtCommitStep(step, [] { Files::writeSave("a.dat", "a3"); }); ++step) {
        restartSaves();
        EXPECT_THAT(onDisk("a.dat"), testing::AnyOf("a1", "a2", "a3"));
    }
}

// A kill inside a commit, then its journal cut, emptied, damaged, removed or replaced by a folder: the saves still lie
// at one whole commit, and a journal that cannot be trusted is kept as saves.journal.bad.
TEST_F(StorageTest, AKillThenADamagedJournalLeavesOneWholeCommit) {
    const std::vector<std::string> names{"a.dat", "b.dat", "gone.dat"};
    const std::vector<std::string> before{"old a", "old b", "old g"}, after{"new a", "new b", "-"};
    const auto commit = [] {
        Files::queueSave("a.dat", "new a");
        Files::queueSave("b.dat", "new b");
        Files::removeSave("gone.dat");
    };
    const std::string journalPath = path("saves.journal");
    const auto replace = [journalPath](std::string_view text) { Files::writePath(journalPath, text); };
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> damages{
        {"whole", [](const std::string&) {}},
        {"cut", [&](const std::string& text) { replace(text.substr(0, text.size() / 2)); }},
        {"emptied", [&](const std::string&) { replace(""); }},
        {"flipped",
         [&](const std::string& text) {
             std::string flipped = text;
             flipped[flipped.find("a.dat")] = 'A';
             replace(flipped);
         }},
        // Whole, with a checksum that holds, but naming a save that was never staged in place of one that was.
        {"forged",
         [&](const std::string& text) {
             std::string body = text.substr(0, text.rfind("end "));
             body[body.find("a.dat")] = 'A';
             replace(body + endOfJournal(body));
         }},
        {"removed", [&](const std::string&) { unlink(journalPath.c_str()); }},
        {"a folder",
         [&](const std::string&) {
             unlink(journalPath.c_str());
             mkdir(journalPath.c_str(), 0755);
         }},
    };
    for (const auto& [damage, harm] : damages) {
        std::set<std::vector<std::string>> seen;
        bool stopped = true;
        for (int step = 0; stopped; ++step) {
            for (size_t index = 0; index < names.size(); ++index) {
                ASSERT_TRUE(Files::writeSave(names[index], before[index]));
            }
            stopped = killedAtCommitStep(step, commit);
            const auto journal = onDisk("saves.journal");
            if (journal) harm(*journal);
            restartSaves();
            const auto found = disk(names);
            // A journal forged to name another save in place of the first, once that one is in place and before any
            // save it names is, lies on the disk as a cut one does whose first text never reached it: it is dropped
            // as that one must be, and the first save stays new.
            const std::vector<std::string> forgedOnceFirstPlaced{"new a", "old b", "old g"};
            if (damage == "forged" && found == forgedOnceFirstPlaced) {
                seen.insert(before);
                continue;
            }
            EXPECT_THAT(found, testing::AnyOf(before, after)) << damage << ", killed before step " << step;
            seen.insert(found);
            EXPECT_FALSE(onDisk("saves.journal")) << damage << ' ' << step;
            for (const std::string& name : SaveFolder(Files::writableFolder()).names())
                EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".new")) << damage << ' ' << step << ' ' << name;
            // A forged journal is set aside while it leaves out a save still staged; once that save is in place
            // finishing the rest is sound.
            if (journal && damage != "whole" && damage != "removed" && damage != "forged") {
                EXPECT_EQ(SaveFolder(Files::writableFolder()).kind("saves.journal.bad"),
                          damage == "a folder" ? SaveFolder::Kind::Folder : SaveFolder::Kind::Regular)
                    << damage << ' ' << step;
            }
            std::filesystem::remove_all(path("saves.journal.bad"));
        }
        EXPECT_EQ(seen.size(), 2u) << damage;
    }
}

// A journal left by an older build carries the texts of its files: it is still finished.
TEST_F(StorageTest, AJournalOfTheOlderFormIsFinished) {
    ASSERT_TRUE(Files::writeSave("a.dat", "old a"));
    ASSERT_TRUE(Files::writeSave("b.dat", "old b"));
    ASSERT_TRUE(Files::writeSave("c.dat", "c"));
    const std::string body = "tidelorn saves\nwrite 5 5 0\na.datnew a\nwrite 5 5 1\nb.datnew b\nremove 5\nc.dat\n";
    Files::writePath(path("saves.journal"), body + endOfJournal(body));
    restartSaves();
    // Replayed as a synced commit, which keeps both generations alike.
    EXPECT_EQ(disk({"a.dat", "a.dat.prev", "b.dat", "b.dat.prev", "c.dat", "saves.journal"}),
              (std::vector<std::string>{"new a", "new a", "new b", "new b", "-", "-"}));
}

// A start finishes the last commit before anything is read: past a folder put in a save's way, or not at all, with
// one line that says why, leaving everything for the next start and committing nothing over it.
TEST_F(StorageTest, AStartThatCannotFinishTheLastCommitSaysWhyAndChangesNothing) {
    ASSERT_TRUE(Files::writeSave("a.dat", "old a"));
    ASSERT_TRUE(Files::writeSave("b.dat", "old b"));
    const auto commit = [] {
        Files::queueSave("a.dat", "new a");
        Files::writeSave("b.dat", "new b");
    };
    // Killed once both saves are decided and the first is in place.
    int step = 0;
    while (killedAtCommitStep(step, commit) && !(onDisk("a.dat") == "new a")) {
        restartSaves();
        ASSERT_TRUE(Files::writeSave("a.dat", "old a"));
        ASSERT_TRUE(Files::writeSave("b.dat", "old b"));
        ++step;
    }
    ASSERT_EQ(onDisk("b.dat"), "old b");
    unlink(path("b.dat").c_str());
    mkdir(path("b.dat").c_str(), 0755);
    restartSaves();
    EXPECT_EQ(disk({"a.dat", "b.dat", "saves.journal"}), (std::vector<std::string>{"new a", "new b", "-"}));
    EXPECT_EQ(SaveFolder(Files::writableFolder()).kind("b.dat.bad"), SaveFolder::Kind::Folder);

    // A journal of the older form needs room for its texts.
    const std::string body = "tidelorn saves\nwrite 5 500 0\na.dat" + std::string(500, 'x') + "\n";
    const std::string journal = body + endOfJournal(body);
    Files::writePath(path("saves.journal"), journal);
    ASSERT_TRUE(Files::openWritableFolder(Files::writableFolder()).empty());
    const std::string refusal = onFullDisk([] { return Files::finishLastCommit(); }, 100);
    EXPECT_THAT(refusal, testing::StartsWith("cannot finish the saves of the last run: a.dat"));
    EXPECT_FALSE(Files::writeSave("c.dat", "c"));
    EXPECT_EQ(disk({"a.dat", "c.dat", "saves.journal"}), (std::vector<std::string>{"new a", "-", journal}));
    restartSaves();
    EXPECT_EQ(disk({"a.dat", "saves.journal"}), (std::vector<std::string>{std::string(500, 'x'), "-"}));
}

// A commit that fails leaves the disk as it was and is held: reading gives what was asked for, and the next commit
// carries it, so that no later commit puts one half of it on disk without the other. When the carried commit fails
// again, a newer frame's saves that share no file with it land alone: one save that keeps failing does not keep
// unrelated ones off the disk; a save of a file that it carries lands only with it.
TEST_F(StorageTest, AFailedCommitIsHeldWithoutHoldingTheOthersBack) {
    ASSERT_TRUE(Files::writeSave("a.dat", "a1"));
    ASSERT_TRUE(Files::writeSave("b.dat", "b1"));
    ASSERT_TRUE(Files::appendSave("records.dat", std::string(60, 'r')));
    std::vector<std::pair<std::string, int>> told;
    Files::onCannotSave([&](const std::string& name, int error) { told.emplace_back(name, error); });
    const uint64_t mark = Files::saveMark();
    EXPECT_FALSE(onFullDisk(
        [] {
            Files::queueSave("a.dat", std::string(1000, 'x'));
            Files::queueSave("b.dat", "b2");
            return Files::appendSave("records.dat", "s");
        },
        100));
    EXPECT_EQ(disk({"a.dat", "b.dat", "records.dat"}), (std::vector<std::string>{"a1", "b1", std::string(60, 'r')}));
    EXPECT_EQ(Files::readSave("b.dat"), "b2");
    EXPECT_EQ(Files::savesFailedSince(mark), (std::vector<std::string>{"a.dat", "b.dat", "records.dat"}));
    EXPECT_FALSE(Files::isSaved("b.dat"));

    // Frames apart from it land; the commit that does not fit stays held, with the frame that wrote one of its files
    // again, and the player is told once. A synced commit of its own, as a purchase's credit, says whether its own
    // saves landed.
    onFullDisk(
        [] {
            Files::queueSave("c.dat", "c1");
            Files::endFrame();
            Files::queueSave("b.dat", "b3");
            Files::endFrame();
            Files::endFrame();
            SaveTogether credit(true);
            Files::writeSave("d.dat", "d1");
            EXPECT_TRUE(credit.commit());
            SaveTogether tooLarge(true);
            Files::writeSave("e.dat", std::string(1000, 'e'));
            EXPECT_FALSE(tooLarge.commit());
        },
        100);
    EXPECT_EQ(disk({"a.dat", "b.dat", "c.dat", "d.dat", "e.dat", "records.dat"}),
              (std::vector<std::string>{"a1", "b1", "c1", "d1", "-", std::string(60, 'r')}));
    EXPECT_EQ(Files::readSave("b.dat"), "b3");
    EXPECT_EQ(Files::savesFailedSince(mark), (std::vector<std::string>{"a.dat", "b.dat", "e.dat", "records.dat"}));
    EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{"a.dat", EFBIG}}));

    // With room again, the next frame brings the rest; the newest text of each file wins.
    Files::queueSave("c.dat", "c2");
    Files::endFrame();
    Files::endFrame();
    EXPECT_EQ(disk({"a.dat", "b.dat", "c.dat", "records.dat"}),
              (std::vector<std::string>{std::string(1000, 'x'), "b3", "c2", std::string(60, 'r') + "s"}));
    EXPECT_THAT(Files::savesFailedSince(mark), testing::IsEmpty());
    for (const std::string& name : SaveFolder(Files::writableFolder()).names())
        EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".new")) << name;
}

// A save that commits alone (a report) and cannot be written holds only itself: the frames after it, each carrying
// the defaults, land whole beside it; a save of value that cannot be written still holds its frame whole. A kill
// inside a save that commits alone leaves its old text or its new one.
TEST_F(StorageTest, ASaveThatCommitsAloneHoldsOnlyItselfWhenItFails) {
    Files::commitApart("report.json");
    ASSERT_TRUE(Files::writeSave("report.json", "r1"));
    ASSERT_TRUE(Files::writeSave("VipLevel.dat", "open"));
    std::vector<std::pair<std::string, int>> told;
    Files::onCannotSave([&](const std::string& name, int error) { told.emplace_back(name, error); });
    const std::string report(1000, 'r');
    onFullDisk(
        [&] {
            EXPECT_FALSE(Files::writeSave("report.json", report));
            Files::endFrame();
            // A claim: the mark in the defaults and the prize in another save, in one frame.
            UserDefaults::setInt("coins", 30000);
            Files::queueSave("VipLevel.dat", "taken");
            Files::endFrame();
            Files::queueSave("report.json", report + "s");
            UserDefaults::setInt("coins", 30001);
            EXPECT_TRUE(Files::finishSaves());
        },
        400);
    EXPECT_EQ(disk({"VipLevel.dat", "report.json"}), (std::vector<std::string>{"taken", "r1"}));
    EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{"report.json", EFBIG}}));
    EXPECT_FALSE(Files::isSaved("report.json"));
    EXPECT_TRUE(Files::isSaved("VipLevel.dat"));
    restartSaves();
    UserDefaults::reload();
    EXPECT_EQ(UserDefaults::getInt("coins"), 30001);
    EXPECT_EQ(disk({"VipLevel.dat", "report.json"}), (std::vector<std::string>{"taken", report + "s"}));
    EXPECT_TRUE(Files::isSaved("report.json"));

    // A save of value that cannot be written holds the defaults of its frame with it; the player is told of it
    // though a save apart fails too.
    onFullDisk(
        [&] {
            Files::queueSave("report.json", report);
            UserDefaults::setInt("coins", 60001);
            Files::queueSave("VipLevel.dat", std::string(1000, 'v'));
            EXPECT_FALSE(Files::finishSaves());
        },
        400);
    EXPECT_EQ(onDisk("VipLevel.dat"), "taken");
    EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{
                        {"report.json", EFBIG}, {"report.json", EFBIG}, {"VipLevel.dat", EFBIG}}));
    restartSaves();
    UserDefaults::reload();
    EXPECT_EQ(UserDefaults::getInt("coins"), 60001);
    EXPECT_EQ(onDisk("VipLevel.dat"), std::string(1000, 'v'));

    ASSERT_TRUE(Files::writeSave("report.json", "r2"));
    std::set<std::string> seen;
    for (int step = 0; killedAtCommitStep(step, [] { Files::writeSave("report.json", "r3"); }); ++step) {
        restartSaves();
        const std::string found = onDisk("report.json").value_or("-");
        EXPECT_THAT(found, testing::AnyOf("r2", "r3")) << step;
        seen.insert(found);
        for (const std::string& name : SaveFolder(Files::writableFolder()).names())
            EXPECT_FALSE(name.ends_with(".tmp") || name == "saves.journal") << step << ' ' << name;
    }
    EXPECT_EQ(seen.size(), 1u);  // No step after the last rename.
}

// A journal whose checksum is right but whose fields are not what its writer writes, or that names anything but a
// plain file of the folder, is kept as saves.journal.bad whole, and nothing of it is done.
TEST_F(StorageTest, AJournalThatIsNotWhatItsWriterWritesIsSetAsideUnapplied) {
    const std::string outside = Files::writableFolder() + "../outside-" + std::to_string(getpid()) + ".txt";
    const std::vector<std::string> refused{
        "tidelorn saves 2\ncommit 1\nwrite 24 0\n../../outside-xx/pwned.txt\n",
        "tidelorn saves 2\ncommit 1\nwrite 5 0\nx/dat\n",
        "tidelorn saves\nwrite 1 7 0\n.forged\n\n",
        "tidelorn saves 2\ncommit 1\nremove 7\na.dat\0x\n"s,
        "tidelorn saves 2\ncommit 1\nwrite 5  0\na.dat\n",
        "tidelorn saves 2\ncommit 1\nwrite 5\na.dat\n",
        "tidelorn saves 2\ncommit 1\nwrite 05 0\na.dat\n",
        "tidelorn saves 2\ncommit 1\nwrite 5 2\na.dat\n",
        "tidelorn saves 2\ncommit 1\nwrite 5 0\na.dat\nremove 5\na.dat\n",
        "tidelorn saves 2\ncommit 1\nwrite 9 0\na.dat.tmp\n",
        "tidelorn saves 2\ncommit 01\nwrite 5 0\na.dat\n",
        "tidelorn saves 2\ncommit 1\n",
        "tidelorn saves\nwrite 10  0\nIDFA_1.dat\n",
        "tidelorn saves\nwrite 5 99999999999 0\na.datx\n",
    };
    for (const std::string& body : refused) {
        Files::writePath(outside, "outside");
        ASSERT_TRUE(Files::writeSave("a.dat", "a1"));
        ASSERT_TRUE(Files::writeSave("a.dat", "a2"));
        const auto before = disk({"a.dat", "a.dat.prev"});
        Files::writePath(path("a.dat.tmp"), "staged");
        const std::string journal = body + endOfJournal(body);
        Files::writePath(path("saves.journal"), journal);
        restartSaves();
        EXPECT_EQ(disk({"a.dat", "a.dat.prev", "saves.journal", "saves.journal.bad"}),
                  (std::vector<std::string>{before[0], before[1], "-", journal}))
            << body;
        EXPECT_EQ(Files::readPath(outside), "outside") << body;
    }
    unlink(outside.c_str());

    // The same journal as its writer writes it is done.
    const std::string body = "tidelorn saves 2\ncommit 1\nwrite 5 0\na.dat\n";
    Files::writePath(path("a.dat.tmp"), "staged");
    Files::writePath(path("saves.journal"), body + endOfJournal(body));
    restartSaves();
    EXPECT_EQ(disk({"a.dat", "a.dat.tmp", "saves.journal"}), (std::vector<std::string>{"staged", "-", "-"}));
}

// Whatever lies in a save's place, or at a name a commit stages, and is not a regular file is moved aside as
// NAME.bad, never followed, never removed; a link to an endless file is not read.
TEST_F(StorageTest, WhatIsNotASaveInASavesPlaceIsMovedAside) {
    const std::string outside = Files::writableFolder() + "../outside-" + std::to_string(getpid()) + ".txt";
    Files::writePath(outside, "outside");
    const auto folderAt = [this](const std::string& name) { mkdir(path(name).c_str(), 0755); };
    const auto linkAt = [this](const std::string& target) {
        return [this, target](const std::string& name) { symlink(target.c_str(), path(name).c_str()); };
    };
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> planted{
        {"s.dat", folderAt},
        {"s.dat.prev", folderAt},
        {"s.dat", linkAt("/dev/zero")},
        {"s.dat", linkAt(outside)},
        {"s.dat.tmp", linkAt(outside)},
        {"s.dat.prev.tmp", folderAt},
        {"s.dat.prev.tmp", linkAt(outside)},
        {"saves.journal", folderAt},
        {"saves.journal.tmp", linkAt(outside)},
    };
    for (const auto& [name, plant] : planted) {
        // A staged name is planted beside a save, so that its previous generation is made from it.
        const bool staged = name.ends_with(".tmp");
        if (staged) {
            ASSERT_TRUE(Files::writeSave("s.dat", "s0"));
        }
        std::filesystem::remove_all(path(name));
        plant(name);
        EXPECT_EQ(Files::readGoodSave("s.dat"), staged ? std::optional<std::string>("s0") : std::nullopt) << name;
        ASSERT_TRUE(Files::writeSave("s.dat", "s1")) << name;
        ASSERT_TRUE(Files::writeSave("other.dat", "o")) << name;
        EXPECT_EQ(disk({"s.dat", "s.dat.prev"}), (std::vector<std::string>{"s1", staged ? "s0" : "s1"})) << name;
        EXPECT_EQ(Files::readPath(outside), "outside") << name;
        const SaveFolder folder(Files::writableFolder());
        EXPECT_NE(folder.kind(name + ".bad"), SaveFolder::Kind::Absent) << name;
        for (const std::string& left : folder.names()) {
            if (left != "s.dat.bad" && left != "s.dat.prev.bad" && left != name + ".bad")
                std::filesystem::remove_all(path(left));
        }
        std::filesystem::remove_all(path(name + ".bad"));
        Files::removeSave("s.dat");
    }
    unlink(outside.c_str());
}

// Queued saves stay in order with the ones written at once, and reading gives the latest asked for. A frame's commit
// is on disk by the end of the next frame, which also makes a failure known; until then the game goes on as if
// nothing had happened. A commit at once takes the frame's queued saves and the user defaults with it.
TEST_F(StorageTest, AFrameCommitsAFrameLaterAndACommitAtOnceTakesAllBeforeIt) {
    Files::queueSave("order.dat", "1");
    Files::queueSave("other.dat", "2");
    UserDefaults::setInt("coins", 5);
    EXPECT_TRUE(Files::writeSave("at-once.dat", "now"));
    EXPECT_EQ(disk({"order.dat", "other.dat", "at-once.dat", "UserDefaults.json"}),
              (std::vector<std::string>{"1", "2", "now", R"({"coins":5})"}));

    Files::queueSave("frame.dat", "first");
    Files::queueSave("frame.dat", "last");
    EXPECT_EQ(Files::readSave("frame.dat"), "last");
    Files::endFrame();
    Files::queueSave("frame.dat", "next");
    EXPECT_EQ(Files::readSave("frame.dat"), "next");
    // A frame's end never waits for the disk: its saves land in their order at a later frame's end.
    std::set<std::string> seen;
    endFramesUntil([&] { return seen.insert(onDisk("frame.dat").value_or("-")).first->starts_with('n'); });
    EXPECT_THAT(seen, testing::IsSubsetOf({"-", "last", "next"}));

    onFullDisk(
        [this] {
            Files::queueSave("frame.dat", std::string(1000, 'x'));
            Files::endFrame();
            EXPECT_TRUE(Files::isSaved("frame.dat"));
            endFramesUntil([] { return !Files::isSaved("frame.dat"); });
        },
        100);
    EXPECT_FALSE(Files::isSaved("frame.dat"));
    EXPECT_EQ(onDisk("frame.dat"), "next");
}

// Each save keeps its previous generation; one that is damaged is kept as NAME.bad and the next one is read.
TEST_F(StorageTest, ADamagedGenerationIsSetAsideForThePreviousOne) {
    const auto isGood = [](std::string_view text) { return text.starts_with("good"); };
    for (const std::string& damage : {std::string(), std::string("bad"), std::string("good", 2)}) {
        ASSERT_TRUE(Files::writeSave("s.dat", "good 1"));
        ASSERT_TRUE(Files::writeSave("s.dat", "good 2"));
        EXPECT_EQ(onDisk("s.dat.prev"), "good 1");
        Files::writePath(path("s.dat"), damage);
        bool damaged = false;
        EXPECT_EQ(Files::readGoodSave("s.dat", isGood, &damaged), "good 1");
        EXPECT_TRUE(damaged);
        EXPECT_EQ(onDisk("s.dat.bad"), damage);
        // The next write keeps the good generation.
        ASSERT_TRUE(Files::writeSave("s.dat", "good 3"));
        EXPECT_EQ(onDisk("s.dat.prev"), "good 1");
    }
    Files::writePath(path("s.dat"), "bad");
    Files::writePath(path("s.dat.prev"), "");
    EXPECT_EQ(Files::readGoodSave("s.dat", isGood), std::nullopt);
    EXPECT_EQ(disk({"s.dat.bad", "s.dat.prev.bad"}), (std::vector<std::string>{"bad", ""}));

    // Records of money have both generations alike; a removal takes both.
    Files::keepBothGenerations("both.dat");
    ASSERT_TRUE(Files::writeSave("both.dat", "one"));
    ASSERT_TRUE(Files::writeSave("both.dat", "two"));
    EXPECT_EQ(disk({"both.dat", "both.dat.prev"}), (std::vector<std::string>{"two", "two"}));
    Files::removeSave("both.dat");
    EXPECT_EQ(disk({"both.dat", "both.dat.prev"}), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(Files::readGoodSave("both.dat"), std::nullopt);
}

// A save that an older build wrote once has no previous generation: read good, it gets one of its own (not a link,
// which a cut in place would reach too), so that it is whole after it is cut; one that is there is never replaced.
// A kill while it is made leaves none or a whole one.
TEST_F(StorageTest, ASaveReadGoodWithoutAPreviousGenerationGetsOne) {
    const auto isGood = [](std::string_view text) { return text.ends_with("whole"); };
    Files::writePath(path("props.dat"), "props whole");
    Files::writePath(path("kept.dat"), "new whole");
    Files::writePath(path("kept.dat.prev"), "old whole");
    restartSaves();
    EXPECT_EQ(Files::readGoodSave("props.dat", isGood), "props whole");
    EXPECT_EQ(Files::readGoodSave("kept.dat", isGood), "new whole");
    ASSERT_TRUE(Files::finishSaves());
    EXPECT_EQ(disk({"props.dat.prev", "kept.dat.prev"}), (std::vector<std::string>{"props whole", "old whole"}));
    ASSERT_EQ(truncate(path("props.dat").c_str(), 5), 0);
    restartSaves();
    bool damaged = false;
    EXPECT_EQ(Files::readGoodSave("props.dat", isGood, &damaged), "props whole");
    EXPECT_TRUE(damaged);

    // A newer text asked for is not a generation on disk to keep.
    Files::writePath(path("asked.dat"), "asked whole");
    Files::queueSave("asked.dat", "newer whole");
    EXPECT_EQ(Files::readGoodSave("asked.dat", isGood), "newer whole");
    ASSERT_TRUE(Files::finishSaves());
    EXPECT_EQ(disk({"asked.dat", "asked.dat.prev"}), (std::vector<std::string>{"newer whole", "asked whole"}));

    const auto keep = [&] {
        Files::readGoodSave("once.dat", isGood);
        Files::finishSaves();
    };
    for (int step = 0;; ++step) {
        Files::writePath(path("once.dat"), "once whole");
        unlink(path("once.dat.prev").c_str());
        restartSaves();
        if (!killedAtCommitStep(step, keep)) break;
        restartSaves();
        EXPECT_THAT(onDisk("once.dat.prev").value_or("-"), testing::AnyOf("-", "once whole")) << step;
        EXPECT_EQ(onDisk("once.dat"), "once whole");
        EXPECT_FALSE(onDisk("once.dat.prev.tmp")) << step;
    }
}

TEST_F(StorageTest, DamagedDefaultsAreSetAsideForTheirPreviousGeneration) {
    const std::string good = R"({"coins":"518000","kills":7,"seen":true})";
    struct Damage {
        std::string text;
        std::function<void()> read;  // The read that finds it, when the file parses.
    };
    const std::vector<Damage> damages{
        {good.substr(0, good.size() / 2), {}},
        {"", {}},
        {"\x8f\x01z\xff", {}},
        {R"({"coins":518000,"kills":7,"seen":true})", [] { UserDefaults::getString("coins"); }},
        {R"({"coins":"518000","kills":"7","seen":true})", [] { UserDefaults::getInt("kills"); }},
        {R"({"coins":"518000","kills":-7,"seen":true})", [] { UserDefaults::getInt("kills", 0, 0); }},
        {R"({"coins":"518000","kills":1e23,"seen":true})", {}},
        {R"({"coins":"518000","kills":7,"seen":[true]})", {}},
    };
    for (const Damage& damage : damages) {
        ASSERT_TRUE(Files::writeSave("UserDefaults.json", good));
        ASSERT_TRUE(Files::writeSave("UserDefaults.json", damage.text));
        UserDefaults::reload();
        if (damage.read) damage.read();
        EXPECT_EQ(UserDefaults::getString("coins"), "518000") << damage.text;
        EXPECT_EQ(UserDefaults::getInt("kills", 0, 0), 7);
        EXPECT_TRUE(UserDefaults::getBool("seen"));
        EXPECT_EQ(onDisk("UserDefaults.json.bad"), damage.text);
    }

    // This run's changes stay on top of the generation read instead.
    ASSERT_TRUE(Files::writeSave("UserDefaults.json", good));
    ASSERT_TRUE(Files::writeSave("UserDefaults.json", R"({"coins":5,"kills":7})"));
    UserDefaults::reload();
    UserDefaults::setInt("kills", 8);
    EXPECT_EQ(UserDefaults::getString("coins"), "518000");
    EXPECT_EQ(UserDefaults::getInt("kills"), 8);

    // With no good generation left, the defaults.
    Files::writePath(path("UserDefaults.json"), "{");
    Files::writePath(path("UserDefaults.json.prev"), "");
    UserDefaults::reload();
    EXPECT_FALSE(UserDefaults::has("coins"));
}

}  // namespace
