// A state file and the log of its changes: what was stored lasts over a kill at any moment, a change writes its own
// line, and the log is folded into the file before it grows past its bound.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "Services/core/JsonFile.h"
#include "Services/core/TwinFile.h"

namespace fs = std::filesystem;
using services::JsonFile;

namespace {

class JsonFileTest : public testing::Test {
protected:
    JsonFileTest() : m_folder(fs::temp_directory_path() / "tidelorn-state-XXXXXX") {
        EXPECT_NE(mkdtemp(m_folder.data()), nullptr);
    }
    ~JsonFileTest() override { fs::remove_all(m_folder); }

    fs::path file() const { return fs::path(m_folder) / "orders.json"; }
    fs::path log() const { return fs::path(m_folder) / "orders.json.log"; }

    static Json::Value record(int value) {
        Json::Value record;
        record["price"] = value;
        return record;
    }
    // Of about a kilobyte, so that a few hundred changes fill the log.
    static Json::Value largeRecord(int value) {
        Json::Value record;
        record["price"] = value;
        record["note"] = std::string(1000, 'n');
        return record;
    }

    // Runs the changes in a process that then dies as by a kill, with no destructor run.
    void killedAfter(const std::function<void(JsonFile&)>& changes) const {
        const pid_t child = fork();
        if (child == 0) {
            auto* state = new JsonFile(file());
            changes(*state);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    void write(const fs::path& path, const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::string m_folder;
};

TEST_F(JsonFileTest, AChangeAppendsItsOwnLineAndLastsOverAKill) {
    // A file of before, written whole with no log, as the services kept their state until now.
    std::string whole = "{";
    for (int i = 0; i < 10'000; ++i) whole += (i ? ",\"" : "\"") + std::to_string(i) + R"(":{"price":6})";
    write(file(), whole + "}");

    killedAfter([](JsonFile& state) {
        ASSERT_EQ(state.records().size(), 10'000u);
        EXPECT_TRUE(state.put("A1", record(30)));
        EXPECT_TRUE(state.put("A1", record(6)));
        EXPECT_TRUE(state.put("A2", record(12)));
    });
    EXPECT_EQ(fs::file_size(file()), whole.size() + 1) << "the file was not written again";
    std::ifstream logged(log());
    std::vector<std::string> lines;
    for (std::string line; std::getline(logged, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << "the generation it applies over, then a line for each change";
    EXPECT_THAT(lines[1], testing::EndsWith(R"("A1":{"price":30}})"));
    EXPECT_THAT(lines[3], testing::EndsWith(R"("A2":{"price":12}})"));

    const Json::Value read = JsonFile::read(file());
    EXPECT_EQ(read.size(), 10'002u);
    EXPECT_EQ(read["A1"]["price"], 6);
    {
        const JsonFile state(file());
        EXPECT_EQ(state.records(), read);
    }
    // Stopped, the services leave the file whole for an operator.
    EXPECT_FALSE(fs::exists(log()));
    EXPECT_EQ(JsonFile::read(file()), read);
}

TEST_F(JsonFileTest, AFoldCutShortIsWrittenWholeAtTheNextStart) {
    const fs::path folder(m_folder);
    struct Case {
        const char* what;
        bool fileBefore;  // A file written by hand before the change, or none.
        std::function<void()> cut;
    };
    // What a fold leaves when it stops before the new file takes the file's name: after a kill, the log has taken
    // its previous name; after a power cut, that rename may have reached the disk without the file's own.
    const std::vector<Case> cases{
        {"a first fold, its new file not yet in place", false, [&] { fs::rename(file(), folder / "orders.json.tmp"); }},
        {"a fold whose file kept its name", true, [&] { fs::rename(folder / "orders.json.prev", file()); }},
    };
    for (const Case& test : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (test.fileBefore) write(file(), "{}");
        { JsonFile(file()).put("A1", record(6)); }
        ASSERT_TRUE(fs::exists(folder / "orders.json.log.prev")) << test.what;
        test.cut();
        {
            const JsonFile state(file());
            EXPECT_EQ(state["A1"], record(6)) << test.what;
        }
        // Stopped, the services leave the file whole for an operator, as at any stop: the file holds the change.
        std::ifstream whole(file());
        const std::string text((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        EXPECT_THAT(text, testing::HasSubstr(R"("A1":{"price":6})")) << test.what;
        EXPECT_EQ(JsonFile::read(file())["A1"], record(6)) << test.what;
    }
}

TEST_F(JsonFileTest, ALineCutShortIsDroppedAndADamagedOneSetAside) {
    struct Case {
        const char* log;
        const char* kept;  // The records after a start and one more change, B.
        bool setAside;
    };
    const std::vector<Case> cases{
        {"{\"A\":{\"price\":6}}\n{\"C\":{\"pri", R"({"A":{"price":6},"B":{"price":1}})", false},
        {"{\"C\":{\"pri", R"({"B":{"price":1}})", false},
        {"{\"A\":{\"price\":6}}\nnot json\n{\"C\":{\"price\":6}}\n",
         R"({"A":{"price":6},"B":{"price":1},"C":{"price":6}})", true},
        {"{\"A\":5,\"C\":{\"price\":6}}\n", R"({"B":{"price":1},"C":{"price":6}})", true},
    };
    for (const Case& test : cases) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        write(log(), test.log);
        killedAfter([](JsonFile& state) { EXPECT_TRUE(state.put("B", record(1))); });
        EXPECT_EQ(services::compactJson(JsonFile::read(file())), test.kept) << test.log;
        EXPECT_EQ(fs::exists(log().string() + ".bad"), test.setAside) << test.log;
    }
}

TEST_F(JsonFileTest, TheLogIsFoldedIntoTheFileAndBoundedWhenTheFileCannotBeWritten) {
    // Many changes of a few records: the log never holds much more than the least it is folded at.
    killedAfter([this](JsonFile& state) {
        uintmax_t largest = 0;
        for (int i = 0; i < 500; ++i) {
            ASSERT_TRUE(state.put(std::to_string(i % 50), largeRecord(i)));
            largest = std::max(largest, fs::exists(log()) ? fs::file_size(log()) : 0);
        }
        EXPECT_LE(largest, 2u * (64 << 10) + 1100);
        EXPECT_GT(largest, 64u << 10);
    });
    const Json::Value kept = JsonFile::read(file());
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_EQ(kept["49"]["price"], 499);

    // With no way to write the file whole, changes go on into the log up to its cap, and then are refused.
    fs::remove_all(m_folder);
    fs::create_directories(file().string() + ".tmp");
    killedAfter([](JsonFile& state) {
        int stored = 0;
        while (stored < 10'000 && state.put(std::to_string(stored), largeRecord(stored))) ++stored;
        EXPECT_LT(stored, 10'000);
        EXPECT_FALSE(state.put("late", largeRecord(1)));
        EXPECT_TRUE(state["late"].isNull());
    });
    const Json::Value capped = JsonFile::read(file());
    EXPECT_GT(capped.size(), 200u);
    EXPECT_LE(fs::file_size(log()), 4u * (64 << 10));
    EXPECT_TRUE(capped["late"].isNull());
}

// Three generations of a state: the one before (A), the file written whole (A and B) and its log (C). Whichever one
// file is damaged (cut, a bit turned, a folder or a huge file in its place), a start has every record that was not in
// the damaged line of the log, and none changed.
TEST_F(JsonFileTest, AnyOneDamagedFileLosesAtMostTheDamagedLinesChange) {
    const fs::path folder = m_folder;
    const auto makeState = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        JsonFile(file()).put("A", record(6));
        JsonFile(file()).put("B", record(12));
        killedAfter([](JsonFile& state) { ASSERT_TRUE(state.put("C", record(25))); });
    };
    makeState();
    const std::vector<fs::path> files{file(), file().string() + ".prev", log(), log().string() + ".prev"};
    std::map<fs::path, std::string> texts;
    for (const fs::path& path : files) {
        ASSERT_TRUE(fs::exists(path)) << path;
        texts[path] = *services::readFile(path);
    }

    struct Damage {
        fs::path path;
        std::string what;
        std::function<void()> apply;
    };
    std::vector<Damage> damages;
    for (const fs::path& path : files) {
        const std::string& text = texts[path];
        for (size_t length = 0; length < text.size(); ++length) {
            damages.push_back(
                {path, "cut to " + std::to_string(length), [&, path, length] { fs::resize_file(path, length); }});
        }
        // A bit of each byte, each bit of the byte in turn.
        for (size_t bit = 0; bit < 8 * text.size(); bit += 9) {
            damages.push_back({path, "bit " + std::to_string(bit), [&, path, bit] {
                                   std::string flipped = text;
                                   flipped[bit / 8] ^= char(1 << (bit % 8));
                                   write(path, flipped);
                               }});
        }
        damages.push_back({path, "a folder", [path] {
                               fs::remove(path);
                               fs::create_directories(path / "inside");
                           }});
        damages.push_back({path, "3 GiB", [path] { fs::resize_file(path, uintmax_t(3) << 30); }});
    }

    std::vector<std::string> faults;
    for (const Damage& damage : damages) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [path, text] : texts) write(path, text);
        damage.apply();
        Json::Value kept;
        {
            const JsonFile state(file());
            kept = state.records();
        }
        const std::string which = damage.path.filename().string() + " " + damage.what + ": ";
        for (const auto& [key, price] : std::map<std::string, int>{{"A", 6}, {"B", 12}, {"C", 25}}) {
            const bool mayLose = damage.path == log() && key == "C";
            const Json::Value& found = std::as_const(kept)[key];
            if (found.isNull() ? !mayLose : found != record(price)) faults.push_back(which + key);
        }
        if (kept.size() != (kept.isMember("C") ? 3u : 2u)) faults.push_back(which + "other records");
        if (JsonFile::read(file()) != kept) faults.push_back(which + "read otherwise once stopped");
    }
    EXPECT_THAT(faults, testing::IsEmpty()) << "of " << damages.size() << " damaged files";
}

// Whatever becomes of one of the two files of a twin state, the other holds its records, and the next start writes
// them into it again.
TEST_F(JsonFileTest, ATwinStateKeepsWhatEitherFileHolds) {
    const auto makeState = [this] {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        services::TwinFile(file()).put("A", record(6));
        const pid_t child = fork();
        if (child == 0) {
            (new services::TwinFile(file()))->put("B", record(12));
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    };
    for (const std::string twin : {"", ".copy"}) {
        makeState();
        // All of one twin's files, its generations and logs, gone.
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("orders.json" + twin) && (twin == ".copy") == name.starts_with("orders.json.copy")) {
                fs::remove(entry.path());
            }
        }
        {
            const services::TwinFile state(file());
            EXPECT_EQ(state["A"], record(6)) << twin;
            EXPECT_EQ(state["B"], record(12)) << twin;
        }
        EXPECT_EQ(JsonFile::read(file().string() + twin).size(), 2u) << "written again into " << twin;
    }
}

// A record that a later change made (a card used) is taken over the one before it (the card unused), whichever file
// lost the change; without a rule for it, as for orders that are only ever added, the first file's record stands.
TEST_F(JsonFileTest, ATwinStateTakesTheLaterOfARecordThatItsFilesHoldOtherwise) {
    const services::TwinFile::Later isUsed = [](const Json::Value& card, const Json::Value& later) {
        return card["used"].isNull() && !later["used"].isNull();
    };
    Json::Value used = record(5000);
    used["used"] = "by a device";
    for (const std::string twin : {"", ".copy"}) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        services::TwinFile(file(), isUsed).put("C", record(5000));
        const pid_t child = fork();
        if (child == 0) {
            (new services::TwinFile(file(), isUsed))->put("C", used);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        const fs::path lost = file().string() + twin + ".log";
        ASSERT_TRUE(fs::exists(lost));
        fs::resize_file(lost, fs::file_size(lost) / 2);
        EXPECT_EQ(services::TwinFile(file())["C"], twin.empty() ? record(5000) : used) << "with no rule, " << twin;
        {
            const services::TwinFile state(file(), isUsed);
            EXPECT_EQ(state["C"], used) << twin;
        }
        EXPECT_EQ(JsonFile::read(file().string() + twin)["C"], used) << "written again into " << twin;
    }
}

// Kills at random moments of a stream of changes: each one that was stored is there at the next start.
TEST_F(JsonFileTest, EveryStoredChangeOutlivesAKillAtARandomMoment) {
    std::mt19937 luck(11);
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_NONBLOCK), 0);
    std::map<int, int> stored;  // The last value stored under each key.
    for (int life = 0; life < 30; ++life) {
        const int first = life * 100'000;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            auto* state = new JsonFile(file());
            for (int i = first;; ++i) {
                // Told once stored, as a booking is answered.
                if (state->put(std::to_string(i % 400), largeRecord(i))) ::write(pipeEnds[1], &i, sizeof(i));
            }
            _exit(1);
        }
        // The kill comes after a number of stored changes, and within a put, so that every life gets as far
        // whatever the machine's load.
        const int reports = std::uniform_int_distribution<int>(1, 200)(luck);
        bool heardOfAll = true;
        for (int told = 0; told < reports && heardOfAll;) {
            pollfd waiting{.fd = pipeEnds[0], .events = POLLIN};
            heardOfAll = poll(&waiting, 1, 120'000) == 1;
            for (int value; read(pipeEnds[0], &value, sizeof(value)) == sizeof(value); ++told)
                stored[value % 400] = value;
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 5'000)(luck));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(heardOfAll) << "life " << life << " stored nothing for two minutes";
        // What the child reported before it died.
        for (int value; read(pipeEnds[0], &value, sizeof(value)) == sizeof(value);) stored[value % 400] = value;
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    const Json::Value kept = JsonFile::read(file());
    ASSERT_GT(stored.size(), 20u);
    size_t missing = 0;
    // A change stored but not yet told when the kill came may be there too: values only grow.
    for (const auto& [key, value] : stored) missing += kept[std::to_string(key)]["price"].asInt() < value;
    EXPECT_EQ(missing, 0u) << "of " << stored.size() << " stored changes";
}

}  // namespace
