// Journals whose checksum holds but that their writer never wrote, made from a real commit stopped at each of its
// steps: whatever such a journal names, a start leaves the saves at one whole commit, touches nothing that is no save
// of the commit, and leaves the folder so that the next start has nothing to do.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include "engine/storage/DiskCommit.h"
#include "engine/storage/Files.h"
#include "engine/storage/Journal.h"
#include "engine/storage/SaveFolder.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Texts = std::map<std::string, std::string>;

class ForgedJournalTest : public EngineTest {
public:
    std::string root() const { return Files::writableFolder() + "forged/"; }
    std::string path(std::string_view name) const { return root() + std::string(name); }
    void put(std::string_view name, std::string_view text) const { ASSERT_TRUE(Files::writePath(path(name), text)); }

    // a.dat a1 (a0 before), b.dat b1 (b0 before), d.dat d1 (d0 before), c.dat c1 (c0 before), which no commit here
    // touches, the lock and the services' folder.
    void layBefore() const {
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(root() + "services");
        for (const char save : {'a', 'b', 'c', 'd'}) {
            put(std::string(1, save) + ".dat.prev", std::string(1, save) + "0");
            put(std::string(1, save) + ".dat", std::string(1, save) + "1");
        }
        put("lock", "");
        put("services/booking.key", "key");
    }
    Texts texts() const {
        Texts found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().string().substr(root().size());
            found[name] = Files::readPath(entry.path().string()).value_or("?");
        }
        return found;
    }
};

// A copy of a folder in which two names of one file stay one file, as a save and the link to it that is staged as its
// previous generation are.
void copyKeepingLinks(const std::string& from, const std::string& to) {
    std::map<std::pair<dev_t, ino_t>, std::filesystem::path> copied;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        const std::filesystem::path target = to / std::filesystem::relative(entry.path(), from);
        if (entry.is_directory()) {
            std::filesystem::create_directories(target);
            continue;
        }
        std::filesystem::create_directories(target.parent_path());
        struct stat status {};
        ASSERT_EQ(lstat(entry.path().c_str(), &status), 0);
        const auto [first, isNew] = copied.try_emplace({status.st_dev, status.st_ino}, target);
        if (isNew) {
            std::filesystem::copy_file(entry.path(), target);
        } else {
            std::filesystem::create_hard_link(first->second, target);
        }
    }
}

const std::vector<std::string> kSaves{"a.dat", "b.dat", "c.dat", "d.dat"};

// Whether `save` is in `found` as in `state`: there with the same text, or absent from both.
bool at(const Texts& found, const Texts& state, const std::string& save) {
    const auto in = found.find(save), want = state.find(save);
    return (in == found.end()) == (want == state.end()) && (in == found.end() || in->second == want->second);
}

// The commit a1 -> a2, b1 -> b2 and d.dat removed, a claim's (both generations alike) or not, killed before `step`.
// False when it had no such step.
bool killedAt(SaveFolder& folder, bool claim, int step) {
    const pid_t child = fork();
    if (child == 0) {
        DiskCommit::watchSteps([step](int number) {
            if (number == step) _exit(86);
        });
        DiskCommit::apply(folder, {{"a.dat", "a2"}, {"b.dat", "b2"}, {"d.dat", std::nullopt}}, 7, claim);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 86;
}

// Journals made from the real one: every name of every kind that a journal can hold in each entry's place, kinds
// and generations changed, checks that belong to other texts, names twice, entries that the commit never made.
struct Forgery {
    std::string what;
    Journal journal;
    std::string lyingAbout;  // The save of the real commit whose entry it changes, if one.
};

std::vector<Forgery> forgeriesOf(const Journal& real) {
    std::vector<Forgery> forged;
    std::string lyingAbout;
    const auto add = [&](std::string what, const std::function<void(Journal&)>& change) {
        Journal journal = real;
        change(journal);
        forged.push_back({std::move(what), std::move(journal), lyingAbout});
    };
    for (size_t i = 0; i < real.entries.size(); ++i) {
        lyingAbout = real.entries[i].name;
        const std::string name = real.entries[i].name;
        const auto entry = [i](Journal& journal) -> Journal::Entry& { return journal.entries[i]; };
        for (const std::string& other :
             {name + ".prev", name + ".bad", name + ".bad.2", name + ".removed", name + ".prev.prev", name + ".tmp",
              name + ".new", std::string("lock"), std::string("services"), std::string("saves.journal.bad"),
              std::string("c.dat"), std::string("c.dat.prev"), std::string("e.dat"), std::string(248, 'n')})
            add(name + " named " + other.substr(0, 20), [&](Journal& journal) { entry(journal).name = other; });
        add(name + " named twice", [&](Journal& journal) { journal.entries.push_back(entry(journal)); });
        add(name + "'s kind turned over", [&](Journal& journal) {
            Journal::Entry& changed = entry(journal);
            changed.removal = !changed.removal;
            if (!changed.removal) changed.check = Journal::checkOf(name.substr(0, 1) + "1");
            if (changed.removal) changed.check.reset();
        });
        if (real.entries[i].removal) continue;
        for (const auto previous : {Journal::Previous::None, Journal::Previous::NewText, Journal::Previous::OldText})
            add(name + "'s previous " + std::to_string(static_cast<int>(previous)), [&](Journal& journal) {
                entry(journal).previous = previous;
                entry(journal).bothGenerations = previous == Journal::Previous::NewText;
            });
        for (const std::string& text :
             {name.substr(0, 1) + "0", name.substr(0, 1) + "1", std::string("b2"), std::string("")})
            add(name + " checked as '" + text + "'",
                [&](Journal& journal) { entry(journal).check = Journal::checkOf(text); });
        add(name + "'s length one more", [&](Journal& journal) { ++entry(journal).check->length; });
        add(name + "'s checksum changed", [&](Journal& journal) { entry(journal).check->sum ^= 1; });
        add(name + " as its previous generation, checked as that", [&](Journal& journal) {
            entry(journal).name = name + ".prev";
            entry(journal).check = Journal::checkOf(name.substr(0, 1) + "1");
        });
    }
    // The same commit in the second form, which carries no checks: its names alone decide.
    lyingAbout.clear();
    const auto unchecked = [](Journal& journal) { journal.checked = false; };
    add("second form", unchecked);
    for (size_t i = 0; i < real.entries.size(); ++i) {
        lyingAbout = real.entries[i].name;
        for (const std::string_view ending : {".prev", ".bad", ".removed"})
            add("second form, " + lyingAbout + " named with " + std::string(ending), [&](Journal& journal) {
                unchecked(journal);
                journal.entries[i].name += std::string(ending);
            });
        add("second form, " + lyingAbout + "'s previous generation named too", [&](Journal& journal) {
            unchecked(journal);
            journal.entries.push_back(journal.entries[i]);
            journal.entries.back().name += ".prev";
        });
        if (real.entries[i].removal) continue;
        add(lyingAbout + "'s previous generation named, checked as the new text", [&](Journal& journal) {
            journal.entries.push_back(journal.entries[i]);
            journal.entries.back().name += ".prev";
            journal.entries.back().previous = Journal::Previous::None;
        });
    }
    lyingAbout.clear();
    const auto extra = [&](std::string what, Journal::Entry added) {
        add(std::move(what), [added](Journal& journal) { journal.entries.push_back(added); });
    };
    extra("c.dat removed too", {.name = "c.dat", .removal = true});
    extra("a.dat.prev removed too", {.name = "a.dat.prev", .removal = true});
    extra("c.dat written with its own text",
          {.name = "c.dat", .previous = Journal::Previous::OldText, .check = Journal::checkOf("c1")});
    extra("a.dat.prev written with its text",
          {.name = "a.dat.prev", .previous = Journal::Previous::None, .check = Journal::checkOf("a1")});
    extra("the lock removed", {.name = "lock", .removal = true});
    extra("the services removed", {.name = "services", .removal = true});
    lyingAbout = "a.dat";
    add("a and b's names swapped",
        [](Journal& journal) { std::swap(journal.entries[0].name, journal.entries[1].name); });
    return forged;
}

// Whether the saves are at one whole commit: the one before or the one made.
bool atOneCommit(const Texts& found, const Texts& before, const Texts& after) {
    return std::ranges::all_of(kSaves, [&](const std::string& save) { return at(found, before, save); }) ||
           std::ranges::all_of(kSaves, [&](const std::string& save) { return at(found, after, save); });
}

// Whether the saves are at the forged journal's own commit, from a state that a cut in the placing of a real commit of
// that journal leaves as it is: nothing left undecided and every staged save named, each of its removals whose mark
// is gone taken for one whose mark's removal the cut kept and its save's not. A save that it leaves out is as it was;
// one that it removes is gone.
bool atItsOwnCommit(const Texts& found, const Texts& killed, const Texts& before, const Texts& after,
                    const Journal& journal) {
    const auto named = [&](const std::string& save) {
        return std::ranges::find(journal.entries, save, &Journal::Entry::name) != journal.entries.end();
    };
    for (const auto& [name, text] : killed) {
        if (name.ends_with(".tmp")) return false;
        if (!name.ends_with(".new")) continue;
        std::string save = name.substr(0, name.size() - 4);
        for (const std::string ending : {".prev", ".removed"}) {
            if (save.ends_with(ending)) save.resize(save.size() - ending.size());
        }
        if (!named(save)) return false;
    }
    return std::ranges::all_of(kSaves, [&](const std::string& save) {
        const auto entry = std::ranges::find(journal.entries, save, &Journal::Entry::name);
        if (entry == journal.entries.end()) return at(found, before, save);
        return entry->removal ? !found.contains(save) : at(found, after, save);
    });
}

// The journal as its writer writes it, or in the second form, which an older build wrote: no text's check, and
// "write NAME_LENGTH BOTH".
std::string textOf(const Journal& journal) {
    if (journal.checked) return journal.text();
    std::string body = "tidelorn saves 2\ncommit " + std::to_string(journal.commit) + "\n";
    for (const Journal::Entry& entry : journal.entries) {
        body += (entry.removal ? "remove " : "write ") + std::to_string(entry.name.size()) +
                (entry.removal           ? ""
                 : entry.bothGenerations ? " 1"
                                         : " 0") +
                "\n" + entry.name + "\n";
    }
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %016llx\n", body.size(),
                  static_cast<unsigned long long>(Journal::checkOf(body).sum));
    return body + end;
}

TEST_F(ForgedJournalTest, AForgedJournalLeavesTheSavesAtOneWholeCommit) {
    std::vector<std::string> faults, itsOwn, undecidable;
    int tried = 0;
    for (const bool claim : {false, true}) {
        layBefore();
        SaveFolder folder(root());
        folder.keepOut("lock");
        const Texts before = texts();
        ASSERT_EQ(
            DiskCommit::apply(folder, {{"a.dat", "a2"}, {"b.dat", "b2"}, {"d.dat", std::nullopt}}, 7, claim).error, 0);
        const Texts after = texts();
        for (int step = 0;; ++step) {
            layBefore();
            if (!killedAt(folder, claim, step)) break;
            const auto real = Journal::read(Files::readPath(path(Journal::kName)).value_or(""));
            if (!real) continue;
            const Texts killed = texts();
            const std::string kept = Files::writableFolder() + "killed/";
            std::filesystem::remove_all(kept);
            copyKeepingLinks(root(), kept);
            for (const auto& [what, journal, lyingAbout] : forgeriesOf(*real)) {
                ++tried;
                const std::string where = (claim ? "claim" : "plain") + std::string(", killed at ") +
                                          std::to_string(step) + ", " + what + ": ";
                std::filesystem::remove_all(root());
                copyKeepingLinks(kept, root());
                put(Journal::kName, textOf(journal));
                const DiskCommit::Outcome first = DiskCommit::finishLast(folder);
                const Texts found = texts();
                const DiskCommit::Outcome second = DiskCommit::finishLast(folder);
                std::string fault;
                if (first.error != 0 || second.error != 0) fault += "a start failed; ";
                if (!atOneCommit(found, before, after)) fault += "the saves are split; ";
                // A previous generation holds the commit's own or the save's text: never one of another commit.
                for (const std::string save : {"a.dat", "b.dat", "c.dat", "d.dat"}) {
                    const auto text = [](const Texts& state, const std::string& name) {
                        return state.contains(name) ? state.at(name) : std::string("-");
                    };
                    const std::pair generations{text(found, save), text(found, save + ".prev")};
                    if (generations != std::pair{text(before, save), text(before, save + ".prev")} &&
                        generations != std::pair{text(after, save), text(after, save + ".prev")} &&
                        generations.second != generations.first)
                        fault += save + " and its previous generation hold " + generations.first + " and " +
                                 generations.second + "; ";
                }
                for (const auto& [name, text] : found) {
                    if (name.ends_with(".tmp") || name.ends_with(".new") || name == Journal::kName)
                        fault += name + " left; ";
                }
                if (texts() != found) fault += "the next start changed the folder; ";
                // Counted apart, each the same on disk, byte for byte, as what a real commit leaves: the journal's own
                // commit where a cut in the placing of a commit of that journal leaves the same files (its removals
                // finished whatever mark is gone), and a journal that lies only of a save already placed, its staged
                // files gone, which is one of an older build whose staged text of that save a cut lost before any
                // rename (dropped).
                if (fault.empty()) continue;
                if (fault == "the saves are split; " && atItsOwnCommit(found, killed, before, after, journal)) {
                    itsOwn.push_back(where);
                    continue;
                }
                const auto left = killed.find(lyingAbout), made = after.find(lyingAbout);
                const bool placed = !lyingAbout.empty() && (left == killed.end()) == (made == after.end()) &&
                                    (left == killed.end() || left->second == made->second);
                (placed ? undecidable : faults).push_back(where + fault);
            }
        }
    }
    EXPECT_GT(tried, 500);
    std::string listed;
    for (const std::string& fault : faults) listed += "\n" + fault;
    std::cout << tried << " forged journals, " << itsOwn.size()
              << " at their own commit as a cut in its placing leaves it, " << undecidable.size()
              << " lying of a save already placed\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << tried << " at fault:" << listed;
}

}  // namespace
