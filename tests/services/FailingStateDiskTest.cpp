// A state file on a disk that fails one call while changes are stored: a sync of the log, of the file written whole
// or of the folder, a rename of the fold, or a log's line written in part; and, after the log's failure, the cut
// that takes its line back. Whatever fails, a change answered as stored is found by the next start, and one answered
// as not stored is not: after a kill, after a power cut that keeps what was written and not what was cut off unsynced,
// and with the file written whole damaged as well. A folder of records is answered as stored only once its own name
// lasts.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "Services/core/JsonFile.h"
#include "Services/core/RecordFolder.h"

namespace fs = std::filesystem;
using services::JsonFile;
using services::RecordFolder;

namespace {

enum class Failing { Nothing, LogSync, FileSync, FolderSync, RenameTo, RenameFrom, ShortWrite, WriteAfterShort };

// The call that fails, once, in the process that arms it: a child of the test's.
Failing failing = Failing::Nothing;
std::string failingName;  // The end of the rename's name that fails.
bool cutFails = false;    // The next cut of a file fails too, once.
bool failed = false;
ino_t failingFolder = 0;  // Every sync of this folder fails while it is set.
bool fileSyncsFail = false;  // Every sync of a file fails while it is set, as a failure of no case.

bool failsNow(Failing kind) {
    if (failing != kind) return false;
    failing = Failing::Nothing;
    failed = true;
    errno = EIO;
    return true;
}

bool isFolder(int file) {
    struct stat status {};
    return fstat(file, &status) == 0 && S_ISDIR(status.st_mode);
}

bool isFailingFolder(int file) {
    struct stat status {};
    return failingFolder != 0 && fstat(file, &status) == 0 && status.st_ino == failingFolder;
}

bool isFile(int file) {
    struct stat status {};
    return fstat(file, &status) == 0 && S_ISREG(status.st_mode);
}

// What the last cut of a file took off while no sync of it has followed: a power cut may find it there again, since
// the disk may have kept what was written (a sync that failed may have written it) and not the cut.
struct Unsynced {
    ino_t file = 0;
    off_t at = 0;
    std::string tail;
} unsyncedCut;

void synced(int file) {
    struct stat status {};
    if (unsyncedCut.file != 0 && fstat(file, &status) == 0 && status.st_ino == unsyncedCut.file) unsyncedCut = {};
}

void noteCut(int file, off_t length) {
    const std::string name = "/proc/self/fd/" + std::to_string(file);
    std::ifstream in(name, std::ios::binary);
    in.seekg(length);
    std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct stat status {};
    if (tail.empty() || fstat(file, &status) != 0) return;
    unsyncedCut = {status.st_ino, length, std::move(tail)};
}

}  // namespace

extern "C" int fsync(int file) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (isFailingFolder(file) || (fileSyncsFail && isFile(file))) {
        errno = EIO;
        return -1;
    }
    if (failsNow(isFolder(file) ? Failing::FolderSync : Failing::FileSync) || real(file) != 0) return -1;
    synced(file);
    return 0;
}

extern "C" int fdatasync(int file) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    if (failsNow(Failing::LogSync) || real(file) != 0) return -1;
    synced(file);
    return 0;
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    const bool named =
        !failingName.empty() && (std::string_view(failing == Failing::RenameFrom ? from : to).ends_with(failingName));
    if (named && (failsNow(Failing::RenameTo) || failsNow(Failing::RenameFrom))) return -1;
    return real(from, to);
}

// A full disk takes half of a line, and then nothing.
extern "C" ssize_t write(int file, const void* data, size_t size) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"));
    if (isFile(file) && size > 1 && failsNow(Failing::ShortWrite)) {
        failing = Failing::WriteAfterShort;
        return real(file, data, size / 2);
    }
    if (isFile(file) && failsNow(Failing::WriteAfterShort)) {
        errno = ENOSPC;
        return -1;
    }
    return real(file, data, size);
}

extern "C" int ftruncate(int file, off_t length) {
    static const auto real = reinterpret_cast<int (*)(int, off_t)>(dlsym(RTLD_NEXT, "ftruncate"));
    if (failed && std::exchange(cutFails, false)) {
        errno = EIO;
        return -1;
    }
    noteCut(file, length);
    return real(file, length);
}

namespace {

class FailingStateDiskTest : public testing::Test {
protected:
    FailingStateDiskTest() : m_folder(fs::temp_directory_path() / "tidelorn-failing-state-XXXXXX") {
        EXPECT_NE(mkdtemp(m_folder.data()), nullptr);
    }
    ~FailingStateDiskTest() override { fs::remove_all(m_folder); }

    fs::path file() const { return fs::path(m_folder) / "cards.json"; }

    // A start whose fold of what it found fails at the new file's rename, and that is then killed.
    void startFailingItsFold() const {
        const pid_t child = fork();
        if (child == 0) {
            failing = Failing::RenameFrom, failingName = "cards.json.tmp";
            new JsonFile(file());
            _exit(failed ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fold's rename never failed";
    }

    // The records as they are read after the kill, as the next start finds them, and once it has stopped.
    void expectFound(const std::string& records) const {
        EXPECT_EQ(services::compactJson(JsonFile::read(file())), records) << "after the kill";
        {
            const JsonFile state(file());
            EXPECT_EQ(services::compactJson(state.records()), records) << "at the next start";
        }
        EXPECT_EQ(services::compactJson(JsonFile::read(file())), records) << "once stopped";
    }
    // Where a child leaves what its last unsynced cut took off, outside the state's folder.
    fs::path cutFile() const { return m_folder + ".cut"; }

    std::string m_folder;
};

// Of about a kilobyte, so that a hundred or two changes fold the log into the file.
Json::Value record(int value) {
    Json::Value record;
    record["used"] = value;
    record["note"] = std::string(1000, 'n');
    return record;
}

TEST_F(FailingStateDiskTest, EveryAnswerHoldsAfterAFailedCallThenAKillACutOrADamagedFile) {
    struct Case {
        const char* what;
        Failing kind;
        const char* name = "";
        bool cutFails = false;
        // The log filled first, every fold failing, so that the change goes into the file written whole.
        bool fullLog = false;
    };
    const std::vector<Case> cases{
        {"the log's sync", Failing::LogSync},
        {"the sync of the file written whole", Failing::FileSync},
        {"the folder's sync as the log is folded", Failing::FolderSync},
        {"the log's rename to its previous generation", Failing::RenameTo, ".log.prev"},
        {"the file's rename to its previous generation", Failing::RenameTo, "cards.json.prev"},
        {"the new file's rename", Failing::RenameFrom, ".tmp"},
        {"the log's sync, and the cut of its line", Failing::LogSync, "", true},
        {"a line written in part, and its cut", Failing::ShortWrite, "", true},
        {"the folder's sync as a change that a full log cannot take is written whole", Failing::FolderSync, "", false,
         true},
    };
    // Stopped at once after the failure, after a few changes more with the disk healthy again, and after enough of
    // them for the next fold.
    for (const int changesAfter : {1, 3, 150}) {
        for (const Case& test : cases) {
            fs::remove_all(m_folder);
            fs::create_directories(m_folder);
            int answers[2];
            ASSERT_EQ(pipe(answers), 0);
            const pid_t child = fork();
            if (child == 0) {
                close(answers[0]);
                auto* state = new JsonFile(file());
                int i = 0;
                const auto put = [&] {
                    const char stored = state->put(std::to_string(i), record(i)) ? 'y' : 'n';
                    ::write(answers[1], &stored, 1);
                    ++i;
                    return stored == 'y';
                };
                put();
                if (test.fullLog) {
                    // The folds fail at their new file's sync until the log takes no more: the first refusal.
                    fileSyncsFail = true;
                    while (i < 2'000 && put()) {
                    }
                    fileSyncsFail = false;
                }
                // The failure, a few changes after it with the disk healthy again, and then a kill.
                failing = test.kind, failingName = test.name, cutFails = test.cutFails;
                for (int after = 0; i < 2'000 && after < changesAfter;) {
                    put();
                    after += failed;
                }
                if (unsyncedCut.file != 0) {
                    std::ofstream(cutFile(), std::ios::binary)
                        << unsyncedCut.file << ' ' << unsyncedCut.at << ' ' << unsyncedCut.tail;
                }
                _exit(failed && !cutFails ? 0 : 1);
            }
            close(answers[1]);
            std::string told;
            for (char answer; read(answers[0], &answer, 1) == 1;) told += answer;
            close(answers[0]);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test.what << ": the call never failed";

            std::vector<std::string> faults;
            const auto judge = [&](const fs::path& state, const std::string& when) {
                const auto check = [&](const Json::Value& kept, const char* moment) {
                    for (size_t i = 0; i < told.size(); ++i) {
                        const Json::Value& found = kept[std::to_string(i)];
                        const std::string which = std::to_string(i) + (told[i] == 'y' ? " lost " : " refused, kept ");
                        if (told[i] == 'y' ? found != record(int(i)) : !found.isNull()) {
                            faults.push_back(which + when + ", " + moment);
                        }
                    }
                };
                check(JsonFile::read(state), "read");
                {
                    const JsonFile started(state);
                    check(started.records(), "at the start");
                }
                check(JsonFile::read(state), "once stopped");
            };
            // Each way the disk may be found, in a folder of its own: as the kill left it, and after a power cut that
            // brings back what the last unsynced cut took off; each as it is and with the file written whole damaged.
            std::map<std::string, std::function<void(const fs::path&)>> ways{
                {"after the kill", [](const fs::path&) {}}};
            if (std::ifstream kept(cutFile(), std::ios::binary); kept) {
                ino_t cutInode = 0;
                off_t at = 0;
                kept >> cutInode >> at;
                kept.get();
                const std::string tail((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
                for (const auto& entry : fs::directory_iterator(m_folder)) {
                    struct stat found {};
                    if (stat(entry.path().c_str(), &found) != 0 || found.st_ino != cutInode) continue;
                    const fs::path name = entry.path().filename();
                    ways["after a power cut"] = [name, at, tail](const fs::path& folder) {
                        fs::resize_file(folder / name, at);
                        std::ofstream(folder / name, std::ios::binary | std::ios::app) << tail;
                    };
                }
            }
            for (const auto& [when, apply] : ways) {
                for (const bool damaged : {false, true}) {
                    const fs::path copy = m_folder + "-copy";
                    fs::remove_all(copy);
                    fs::copy(m_folder, copy);
                    apply(copy);
                    if (damaged && fs::exists(copy / file().filename())) fs::resize_file(copy / file().filename(), 10);
                    judge(copy / file().filename(), when + (damaged ? ", the file written whole damaged" : ""));
                    fs::remove_all(copy);
                }
            }
            fs::remove(cutFile());
            EXPECT_THAT(faults, testing::IsEmpty()) << test.what << ", answers " << told;
        }
    }
}

}  // namespace

namespace {

TEST_F(FailingStateDiskTest, ARecordIsNotAnsweredAsStoredWhileItsFoldersNameMayNotLast) {
    const fs::path devices = fs::path(m_folder) / "devices";
    Json::Value report;
    report["Type"] = 1;
    struct stat status {};
    ASSERT_EQ(stat(m_folder.c_str(), &status), 0);
    failingFolder = status.st_ino;
    {
        RecordFolder records(devices, 1 << 10);
        EXPECT_FALSE(records.put("a", report)) << "as the folder was made";
    }
    {
        // The folder is there now, made by the start whose sync failed.
        RecordFolder records(devices, 1 << 10);
        EXPECT_FALSE(records.put("a", report)) << "at the next start";
        failingFolder = 0;
        EXPECT_TRUE(records.put("a", report)) << "once the disk syncs again";
    }
    EXPECT_EQ(RecordFolder(devices, 1 << 10)["a"], report);
}

// A record whose file took its name before the folder's sync failed is refused: after a kill the device's reports are
// found as they were answered, the one before for a device that had one, none for a device that had none.
TEST_F(FailingStateDiskTest, ARecordRefusedAfterItsRenameIsInNoFile) {
    const fs::path devices = fs::path(m_folder) / "devices";
    const auto report = [](int type) {
        Json::Value report;
        report["Type"] = type;
        return report;
    };
    const pid_t child = fork();
    if (child == 0) {
        RecordFolder* records = new RecordFolder(devices, 1 << 10);
        bool answers = records->put("a", report(1));
        failing = Failing::FolderSync;
        answers = answers && !records->put("a", report(2)) && failed;
        failed = false, failing = Failing::FolderSync;
        answers = answers && !records->put("b", report(3)) && failed;
        // The disk healthy again: the next report of each device is stored over what was answered.
        answers = answers && records->put("c", report(4));
        _exit(answers ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "answered otherwise than the disk let it";
    const RecordFolder found(devices, 1 << 10);
    EXPECT_EQ(found["a"], report(1)) << "the report before the refused one";
    EXPECT_FALSE(found.contains("b")) << "a device whose only report was refused";
    EXPECT_EQ(found["c"], report(4));
    EXPECT_FALSE(fs::exists(devices / "a.json.tmp") || fs::exists(devices / "b.json.tmp"));
}

}  // namespace

namespace {

Json::Value used(int value) {
    Json::Value record;
    record["used"] = value;
    return record;
}

// A start that finds a damaged line in the log writes the rest whole; when that fold fails at its last rename and the
// process is killed, the log's other changes are still where the next start reads them.
TEST_F(FailingStateDiskTest, TheChangesOfADamagedLogOutliveAFoldThatFailsAtTheStart) {
    const fs::path log = file().string() + ".log";
    if (fork() == 0) {
        auto* state = new JsonFile(file());
        for (const char* key : {"A", "B", "C"}) state->put(key, used(key[0] - 'A' + 1));
        _exit(0);
    }
    wait(nullptr);
    // B's line, the log's third, turned into another that still parses.
    std::string text = *services::readFile(log);
    const size_t b = text.find("\"B\"");
    ASSERT_NE(b, std::string::npos);
    text[b + 1] = 'X';
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
    startFailingItsFold();
    expectFound(R"({"A":{"used":1},"C":{"used":3}})");
    EXPECT_TRUE(fs::exists(log.string() + ".bad")) << "the damaged log kept for a look";
}

// A start that finds the file written whole damaged makes the state from the generation before with both logs; its
// fold must keep the log of that generation until the new file has the name.
TEST_F(FailingStateDiskTest, TheGenerationBeforeADamagedFileOutlivesAFoldThatFailsAtTheStart) {
    // A, folded into the first generation when stopped; B, logged over it and folded into the second; C, logged over
    // the second, and a kill.
    { JsonFile(file()).put("A", used(1)); }
    { JsonFile(file()).put("B", used(2)); }
    if (fork() == 0) {
        (new JsonFile(file()))->put("C", used(3));
        _exit(0);
    }
    wait(nullptr);
    fs::resize_file(file(), 10);
    startFailingItsFold();
    expectFound(R"({"A":{"used":1},"B":{"used":2},"C":{"used":3}})");
}

}  // namespace

namespace {

// A change larger than any log is written whole alone; when that file took its name and the folder's sync failed,
// the change is refused and must be in no file once the answer is given, nor after the next change.
TEST_F(FailingStateDiskTest, AChangeLargerThanAnyLogIsInNoFileOnceRefused) {
    Json::Value large;
    large["note"] = std::string(1 << 20, 'n');
    Json::Value small;
    small["used"] = 1;
    const pid_t child = fork();
    if (child == 0) {
        auto* state = new JsonFile(file());
        failing = Failing::FolderSync;
        const bool largeStored = state->put("large", large);
        const bool smallStored = state->put("small", small);
        _exit(failed && !largeStored && smallStored ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused, or the next change not stored";
    EXPECT_EQ(JsonFile::read(file()).getMemberNames(), std::vector<std::string>{"small"}) << "after the kill";
    {
        const JsonFile state(file());
        EXPECT_EQ(state.records().getMemberNames(), std::vector<std::string>{"small"}) << "at the next start";
    }
}

}  // namespace
