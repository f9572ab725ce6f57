#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/storage/Files.h"
#include "engine/storage/Journal.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/SaveTogether.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"

using namespace engine;

namespace {

class CommitStartTest : public EngineTest {
public:
    std::string path(std::string_view name) const { return Files::writableFolder() + std::string(name); }
    void put(std::string_view name, std::string_view text) const { ASSERT_TRUE(Files::writePath(path(name), text)); }
    void link(std::string_view from, std::string_view to) const {
        unlink(path(to).c_str());
        ASSERT_EQ(::link(path(from).c_str(), path(to).c_str()), 0);
    }
    std::vector<std::string> disk(const std::vector<std::string>& names) const {
        std::vector<std::string> texts;
        for (const std::string& name : names) texts.push_back(Files::readPath(path(name)).value_or("-"));
        return texts;
    }
    std::vector<std::string> stagedLeft() const {
        std::vector<std::string> left;
        for (const std::string& name : SaveFolder(Files::writableFolder()).names()) {
            if (name.ends_with(".tmp") || name.ends_with(".new") || name == "saves.journal") left.push_back(name);
        }
        return left;
    }
    // A save's new text staged as decided, with a link to the save as its previous generation.
    void decide(const std::string& save, std::string_view text) const {
        put(save + ".new", text);
        link(save, save + ".prev.new");
    }
    // An empty folder but for a.dat a1 (a0 before it) and b.dat b1 (b0 before it).
    void layBefore() const {
        for (const std::string& name : SaveFolder(Files::writableFolder()).names()) unlink(path(name).c_str());
        put("a.dat.prev", "a0");
        put("a.dat", "a1");
        put("b.dat.prev", "b0");
        put("b.dat", "b1");
    }
    // A staged file left over that cannot be moved away (every name it would be kept under is taken by a folder)
    // stops every commit before it stages anything.
    void blockCommits(bool blocked) const {
        for (int kept = 0; kept <= 9; ++kept) {
            const std::string name = "c.dat.new" + std::string(kept > 0 ? ".bad" : "") +
                                     (kept > 1 ? "." + std::to_string(kept) : std::string());
            blocked ? mkdir(path(name).c_str(), 0755) : rmdir(path(name).c_str());
        }
    }
    // What the start says when it cannot finish; empty when it goes on.
    std::string start() const {
        EXPECT_TRUE(Files::openWritableFolder(Files::writableFolder()).empty());
        return Files::finishLastCommit();
    }
};

Journal::Entry written(std::string name, std::string_view text) {
    return {.name = std::move(name), .previous = Journal::Previous::OldText, .check = Journal::checkOf(text)};
}

// A claim's: both generations take the new text.
Journal::Entry alike(std::string name, std::string_view text) {
    Journal::Entry entry = written(std::move(name), text);
    entry.previous = Journal::Previous::NewText;
    return entry;
}

std::string journalOf(std::vector<Journal::Entry> entries) {
    return Journal{.commit = 7, .entries = std::move(entries), .checked = true}.text();
}

// A journal of this body, ended as its writer ends it: the body's checksum is the one of a staged text.
std::string ended(const std::string& body) {
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %016llx\n", body.size(),
                  static_cast<unsigned long long>(Journal::checkOf(body).sum));
    return body + end;
}

// What a start finds of a commit of a.dat a1 -> a2 and b.dat b1 -> b2 that a kill or a power cut stopped, and what
// it must leave: both saves and their previous generations, and whether the journal was kept as saves.journal.bad.
TEST_F(CommitStartTest, AStartLeavesEachSaveWholeWhateverTheCommitLeft) {
    struct Found {
        std::string what;
        std::optional<std::string> journal;  // What lies as saves.journal, if anything.
        std::function<void(const CommitStartTest&)> lay;
        std::vector<std::string> after;  // a.dat, a.dat.prev, b.dat, b.dat.prev
        bool setAside = false;
    };
    const std::vector<std::string> before{"a1", "a0", "b1", "b0"}, whole{"a2", "a1", "b2", "b1"};
    const std::string journal = journalOf({written("a.dat", "a2"), written("b.dat", "b2")});
    // Both staged as decided: the new texts and a link to each save as its previous generation.
    const auto decided = [](const CommitStartTest& test, std::string_view a, std::string_view b) {
        test.put("a.dat.new", a);
        test.link("a.dat", "a.dat.prev.new");
        test.put("b.dat.new", b);
        test.link("b.dat", "b.dat.prev.new");
    };
    // A claim's commit placed but for b's rename into place, which a cut lost: b keeps its old text.
    const std::string claim = journalOf({alike("a.dat", "a2"), alike("b.dat", "b2")});
    const auto lostIntoPlace = [](const CommitStartTest& test) {
        test.put("a.dat", "a2");
        test.put("a.dat.prev", "a2");
        test.put("b.dat.prev", "b2");
    };
    // The same but for b's previous generation, whose rename a cut lost: b's new text lies at `where`.
    const auto previousLost = [&](std::string where) {
        return [&, where](const CommitStartTest& test) {
            lostIntoPlace(test);
            test.put("b.dat.prev", "b0");
            test.put(where, "b2");
        };
    };
    const std::vector<Found> table{
        {"journal whole, both decided", journal, [&](const auto& test) { decided(test, "a2", "b2"); }, whole},
        {"journal whole, a text cut while staged", journal,
         [&](const auto& test) {
             test.put("a.dat.tmp", "a");
             test.put("b.dat.tmp", "b2");
         },
         before},
        {"journal whole, a decided text empty: nothing placed yet", journal,
         [&](const auto& test) { decided(test, "", "b2"); }, before},
        {"journal whole, a text missing", journal, [&](const auto& test) { test.put("b.dat.new", "b2"); }, before},
        {"journal whole, renames begun, the other text empty: placed only what reads back",
         journal,
         [&](const auto& test) {
             decided(test, "a2", "");
             ASSERT_EQ(rename(test.path("a.dat.prev.new").c_str(), test.path("a.dat.prev").c_str()), 0);
             ASSERT_EQ(rename(test.path("a.dat.new").c_str(), test.path("a.dat").c_str()), 0);
         },
         {"a2", "a1", "b1", "b1"}},
        {"journal cut, both decided", journal.substr(0, journal.size() / 2),
         [&](const auto& test) { decided(test, "a2", "b2"); }, whole, true},
        {"journal emptied, one text staged", "", [&](const auto& test) { test.put("a.dat.tmp", "a2"); }, before, true},
        {"no journal, both decided, one empty",
         std::nullopt,
         [&](const auto& test) { decided(test, "a2", ""); },
         {"a2", "a1", "b1", "b1"}},
        // A rename that a cut kept in part (its new name written, its old one not yet removed) leaves two names of
        // one file: the start goes on from it as from the rename done, and leaves neither name staged.
        {"journal whole, a's rename into place kept in part",
         journal,
         [&](const auto& test) {
             decided(test, "a2", "b2");
             ASSERT_EQ(rename(test.path("a.dat.prev.new").c_str(), test.path("a.dat.prev").c_str()), 0);
             test.link("a.dat.new", "a.dat");
         },
         whole},
        {"journal whole, a's staged text renamed to decided in part",
         journal,
         [&](const auto& test) {
             decided(test, "a2", "b2");
             test.link("a.dat.new", "a.dat.tmp");
         },
         whole},
        {"journal renamed into place in part", journal,
         [&](const auto& test) {
             decided(test, "a2", "b2");
             test.link("saves.journal", "saves.journal.tmp");
         },
         whole},
        {"journal whole, a left-over of a failed commit beside it", journal,
         [&](const auto& test) {
             decided(test, "a2", "b2");
             test.put("c.dat.tmp", "left over");
             test.put("c.dat.prev.new", "left over");
         },
         whole},
        {"second form, a link left by a rename between two names of one file",
         ended("tidelorn saves 2\ncommit 3\nwrite 5 0\na.dat\nwrite 5 0\nb.dat\n"),
         [&](const auto& test) {
             decided(test, "a2", "b2");
             test.put("c.dat", "c");
             test.link("c.dat", "c.dat.prev");
             test.link("c.dat", "c.dat.prev.tmp");
         },
         whole},
        {"journal says a is removed, but a's text is staged",
         journalOf({{.name = "a.dat", .removal = true}, written("b.dat", "b2")}),
         [&](const auto& test) { decided(test, "a2", "b2"); }, whole, true},
        // Its removals are not synced between: a cut may keep the marker's and neither of the save's.
        {"journal says a is removed, the marker's removal kept by a cut and not the save's",
         journalOf({{.name = "a.dat", .removal = true}, written("b.dat", "b2")}),
         [&](const auto& test) {
             test.put("b.dat.new", "b2");
             test.link("b.dat", "b.dat.prev.new");
         },
         {"-", "-", "b2", "b1"}},
        // Nor are the names of its staged files, before the journal's sync: a removal's mark lost there is missing as
        // a staged text is, and the commit is dropped whole.
        {"journal says a is removed, its mark lost by a cut before any rename",
         journalOf({{.name = "a.dat", .removal = true}, written("b.dat", "b2")}),
         [&](const auto& test) {
             test.put("b.dat.tmp", "b2");
             test.link("b.dat", "b.dat.prev.tmp");
         },
         before},
        // Where a rename can keep neither name (FAT), a cut may lose a save's rename into place: its old text stays,
        // or nothing, and a claim's commit gave its previous generation the same new text.
        {"a claim's journal whole, b's rename into place lost, its old text left", claim, lostIntoPlace,
         {"a2", "a2", "b2", "b2"}},
        {"the same, and a start stopped while it placed b's text again", claim,
         [&](const auto& test) {
             lostIntoPlace(test);
             test.put("b.dat.new", "b");
         },
         {"a2", "a2", "b2", "b2"}},
        // Its previous generation's rename lost instead: the old text stays there, and is staged again from the save's.
        {"a claim's journal whole, b's previous generation's rename lost, its text decided", claim,
         previousLost("b.dat.new"), {"a2", "a2", "b2", "b2"}},
        {"the same, b's own rename kept", claim, previousLost("b.dat"), {"a2", "a2", "b2", "b2"}},
        {"journal names a save too long to stage",
         journalOf({written(std::string(248, 'n'), "n"), written("a.dat", "a2"), written("b.dat", "b2")}),
         [&](const auto& test) { decided(test, "a2", "b2"); }, whole, true},
        {"journal of a commit in place, beside a later commit cut while staged",
         journal,
         [&](const auto& test) {
             test.put("a.dat", "a2");
             test.put("b.dat", "b2");
             test.put("a.dat.tmp", "a3");
         },
         {"a2", "a0", "b2", "b0"}},
    };
    for (const Found& found : table) {
        layBefore();
        if (found.journal) put("saves.journal", *found.journal);
        found.lay(*this);
        EXPECT_EQ(start(), "") << found.what;
        EXPECT_EQ(disk({"a.dat", "a.dat.prev", "b.dat", "b.dat.prev"}), found.after) << found.what;
        EXPECT_THAT(stagedLeft(), testing::IsEmpty()) << found.what;
        EXPECT_EQ(SaveFolder(Files::writableFolder()).kind("saves.journal.bad") == SaveFolder::Kind::Regular,
                  found.setAside)
            << found.what;
        EXPECT_EQ(start(), "") << found.what << ", again";
        EXPECT_EQ(disk({"a.dat", "a.dat.prev", "b.dat", "b.dat.prev"}), found.after) << found.what << ", again";
    }
}

// A claim's save whose rename into place a cut lost is placed again from its previous generation without room: as a
// second name of it, since a start on a full disk still finishes the last commit.
TEST_F(CommitStartTest, ASaveWhoseRenameWasLostIsPlacedAgainOnAFullDisk) {
    layBefore();
    put("saves.journal", journalOf({alike("a.dat", "a2"), alike("b.dat", "b2")}));
    put("a.dat", "a2");
    put("a.dat.prev", "a2");
    put("b.dat.prev", "b2");
    ASSERT_TRUE(Files::openWritableFolder(Files::writableFolder()).empty());
    EXPECT_EQ(onFullDisk([] { return Files::finishLastCommit(); }), "");
    EXPECT_EQ(disk({"a.dat", "a.dat.prev", "b.dat", "b.dat.prev"}), (std::vector<std::string>{"a2", "a2", "b2", "b2"}));
    EXPECT_THAT(stagedLeft(), testing::IsEmpty());
}

// What a start says whose files of the last commit cannot be read, as the player's account may not read a file:
// without the powers that let the owner of the machine read any file. Empty when it went on.
std::string startWithoutReadingEverything(const std::function<std::string()>& start) {
    int line[2];
    if (pipe(line) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
        __user_cap_data_struct powers[2]{};
        if (syscall(SYS_capget, &header, powers) == 0) {
            powers[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            if (syscall(SYS_capset, &header, powers) != 0) _exit(1);
        }
        const std::string said = start();
        _exit(write(line[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(line[1]);
    std::string said;
    char block[512];
    for (ssize_t count; (count = read(line[0], block, sizeof block)) > 0;) said.append(block, count);
    close(line[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return said;
}

// A file of the last commit that exists and cannot be read is neither trusted nor taken for absent: the start stops
// with one line and changes nothing, and the next start that can read it finishes the commit whole. Taking a save
// already placed for one that is not made the start drop the other's staged text, splitting the commit for good. A
// left-over of a failed commit, which the start drops unread, stops nothing.
TEST_F(CommitStartTest, AStartThatCannotReadAFileOfTheLastCommitChangesNothing) {
    const std::string journal = journalOf({written("a.dat", "a2"), written("b.dat", "b2")});
    struct Case {
        std::string what, unreadable;
        std::function<void(const CommitStartTest&)> lay;
        bool stops = true;
        std::string journal = {};
        std::vector<std::string> after = {"a2", "a1", "b2", "b1"};
    };
    const std::vector<Case> cases{
        {"a save already placed", "a.dat",
         [](const auto& test) {
             test.put("a.dat", "a2");
             test.put("a.dat.prev", "a1");
             test.decide("b.dat", "b2");
         }},
        {"a staged text", "b.dat.new",
         [](const auto& test) {
             test.decide("a.dat", "a2");
             test.decide("b.dat", "b2");
         }},
        {"a left-over beside the journal", "c.dat.tmp",
         [](const auto& test) {
             test.decide("a.dat", "a2");
             test.decide("b.dat", "b2");
             test.put("c.dat.tmp", "left over");
         },
         false},
        // The previous generation is the only place left of a claim's save whose rename into place a cut lost.
        {"a claim's previous generation, its save's rename into place lost", "b.dat.prev",
         [](const auto& test) {
             test.put("a.dat", "a2");
             test.put("a.dat.prev", "a2");
             test.put("b.dat.prev", "b2");
         },
         true, journalOf({alike("a.dat", "a2"), alike("b.dat", "b2")}), {"a2", "a2", "b2", "b2"}},
    };
    const std::vector<std::string> names{"a.dat", "a.dat.prev", "b.dat", "b.dat.prev"};
    for (const Case& laid : cases) {
        layBefore();
        put("saves.journal", laid.journal.empty() ? journal : laid.journal);
        laid.lay(*this);
        const std::vector<std::string> staged = SaveFolder(Files::writableFolder()).names();
        ASSERT_EQ(chmod(path(laid.unreadable).c_str(), 0), 0);
        const std::string said = startWithoutReadingEverything([this] { return start(); });
        if (laid.stops) {
            EXPECT_THAT(said, testing::HasSubstr("cannot read " + path(laid.unreadable) + ": Permission denied"))
                << laid.what;
            EXPECT_THAT(SaveFolder(Files::writableFolder()).names(), testing::UnorderedElementsAreArray(staged))
                << laid.what;
            ASSERT_EQ(chmod(path(laid.unreadable).c_str(), 0644), 0);
        } else {
            EXPECT_EQ(said, "") << laid.what;
        }
        EXPECT_EQ(start(), "") << laid.what;
        EXPECT_EQ(disk(names), laid.after) << laid.what;
        EXPECT_THAT(stagedLeft(), testing::IsEmpty()) << laid.what;
    }
}

// A journal of the oldest form replays texts onto names: never onto one that holds no save (the lock) or that is not
// a file (the services' folder). Such a journal is set aside and the folder left as it is.
TEST_F(CommitStartTest, AJournalOfTheOldestFormTouchesOnlySaves) {
    Files::keepOutOfSaves("lock");
    mkdir(path("services").c_str(), 0755);
    put("services/booking.key", "key");
    put("lock", "");
    for (const std::string name : {"lock", "services"}) {
        const std::string body = "tidelorn saves\nwrite " + std::to_string(name.size()) + " 6 0\n" + name + "forged\n";
        put("saves.journal", ended(body));
        EXPECT_EQ(start(), "") << name;
        EXPECT_EQ(disk({"lock", "services/booking.key", "saves.journal"}), (std::vector<std::string>{"", "key", "-"}))
            << name;
        EXPECT_EQ(SaveFolder(Files::writableFolder()).kind("saves.journal.bad"), SaveFolder::Kind::Regular) << name;
        unlink(path("saves.journal.bad").c_str());
    }
}

// Every commit reaches the disk before it is known to have landed, so the previous generation is simply the commit
// before; a claim's commit keeps both generations alike, and a start changes neither.
TEST_F(CommitStartTest, ThePreviousGenerationIsTheCommitBeforeAndAClaimKeepsBothAlike) {
    const auto generations = [&] { return disk({"x.dat", "x.dat.prev"}); };
    using Texts = std::vector<std::string>;
    ASSERT_TRUE(Files::writeSave("x.dat", "1"));
    ASSERT_TRUE(Files::writeSave("x.dat", "2"));
    EXPECT_EQ(generations(), (Texts{"2", "1"}));
    EXPECT_EQ(start(), "");
    EXPECT_EQ(generations(), (Texts{"2", "1"}));
    ASSERT_TRUE(Files::writeSave("x.dat", "3"));
    ASSERT_TRUE(Files::writeSave("x.dat", "4"));
    EXPECT_EQ(generations(), (Texts{"4", "3"}));
    {
        SaveTogether claim(true);
        Files::writeSave("x.dat", "5");
        EXPECT_TRUE(claim.commit());
    }
    EXPECT_EQ(generations(), (Texts{"5", "5"}));
    Files::queueSave("x.dat", "6");
    Files::endFrame();
    ASSERT_TRUE(Files::finishSaves());
    EXPECT_EQ(generations(), (Texts{"6", "5"}));

    // A claim whose commit failed is carried by the next frame's commit, which keeps its generations alike too.
    blockCommits(true);
    {
        SaveTogether claim(true);
        Files::writeSave("x.dat", "7");
        EXPECT_FALSE(claim.commit());
    }
    blockCommits(false);
    Files::queueSave("y.dat", "1");
    Files::endFrame();
    ASSERT_TRUE(Files::finishSaves());
    EXPECT_EQ(generations(), (Texts{"7", "7"}));
}

// What a commit stages it leaves nothing of: a previous generation that is already the save (two kills in a row), a
// left-over of a failed commit, a name too long to stage.
TEST_F(CommitStartTest, ACommitLeavesNothingStagedBehind) {
    Files::commitApart("report.json");
    for (const std::string name : {"x.dat", "report.json"}) {
        ASSERT_TRUE(Files::writeSave(name, "old"));
        EXPECT_EQ(start(), "");
        link(name, name + ".prev");
        ASSERT_TRUE(Files::writeSave(name, "new")) << name;
        EXPECT_EQ(disk({name, name + ".prev"}), (std::vector<std::string>{"new", "old"})) << name;
        EXPECT_THAT(stagedLeft(), testing::IsEmpty()) << name;
    }

    put("c.dat.tmp", "left over");
    put("saves.journal.tmp", "left over");
    ASSERT_TRUE(Files::writeSave("x.dat", "newer"));
    EXPECT_THAT(stagedLeft(), testing::IsEmpty());

    // One that cannot be moved away (every name it would be kept under is taken by a folder) stops the commit before
    // it stages anything, so that it never lies beside the staged files of one.
    blockCommits(true);
    EXPECT_FALSE(Files::writeSave("x.dat", "newest"));
    EXPECT_EQ(disk({"x.dat", "saves.journal"}), (std::vector<std::string>{"newer", "-"}));
    EXPECT_THAT(stagedLeft(), testing::ElementsAre("c.dat.new"));
    std::filesystem::remove_all(path("c.dat.new.bad"));
    ASSERT_TRUE(Files::writeSave("x.dat", "newest"));
    EXPECT_EQ(disk({"x.dat"}), (std::vector<std::string>{"newest"}));
    EXPECT_THAT(stagedLeft(), testing::IsEmpty());

    const std::string tooLong(247, 'n');
    EXPECT_FALSE(Files::writeSave(tooLong, "n"));
    EXPECT_THAT(stagedLeft(), testing::IsEmpty());
    EXPECT_EQ(start(), "");
}

}  // namespace
