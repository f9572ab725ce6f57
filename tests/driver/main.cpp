// tidelorn-drive: plays a scenario file (docs/driver.md).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "driver/ClockSteps.h"
#include "driver/Driver.h"
#include "engine/core/PendingWork.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveWriter.h"
#include "foundation/app/AppDelegate.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kDeepestInclude = 8;

struct Line {
    std::string place;
    std::string text;
};

struct Run {
    std::string file;
    std::string dataFolder;
    std::string clock = "2027-03-01 10:00:00";
    Driver::Options options;
    std::string shotPrefix;
    std::string testName;
    // Handed over by a restart.
    bool ownsDataFolder = false;
    size_t firstLine = 0;
    std::vector<std::pair<std::string, int64_t>> notes;
};

// A "#" starts a comment, unless a digit follows it: that is a tag.
std::string withoutComment(const std::string& line) {
    for (size_t at = 0; (at = line.find('#', at)) != line.npos; ++at) {
        if (!std::isdigit(static_cast<unsigned char>(line[at + 1]))) return line.substr(0, at);
    }
    return line;
}

// "$1" and so on stand for the words after an included file's name.
std::string withArguments(std::string text, Words arguments) {
    for (char digit = '1'; !arguments.empty(); ++digit) {
        const std::string mark{'$', digit}, value = arguments.word();
        for (size_t at = 0; (at = text.find(mark, at)) != text.npos; at += value.size())
            text.replace(at, mark.size(), value);
    }
    return text;
}

void readLines(const fs::path& path, const Words& arguments, int depth, std::vector<Line>& lines) {
    std::ifstream file(path);
    require(file.is_open() && depth < kDeepestInclude, "cannot read " + path.string());
    int number = 0;
    for (std::string raw; std::getline(file, raw);) {
        const std::string text = withArguments(withoutComment(raw), arguments);
        Words words(text);
        ++number;
        if (words.take("include")) {
            const fs::path included = path.parent_path() / words.word();
            readLines(included, words, depth + 1, lines);
        } else if (!words.empty()) {
            lines.push_back({path.lexically_normal().string() + ":" + std::to_string(number), text});
        }
    }
}

std::string momentText(std::time_t moment) {
    std::ostringstream text;
    text << std::put_time(std::localtime(&moment), "%Y-%m-%d %H:%M:%S");
    return text.str();
}

// Before the first step whose text TIDELORN_MARK_STEP gives, once the services have answered every request and the
// writer has put every commit handed to it on the disk, a line "from STEP" marks that moment among what the game does
// on its data folder: what the game does from there on is the same from run to run, whatever the load.
void markStep(const std::string& text) {
    static const char* const wanted = std::getenv("TIDELORN_MARK_STEP");
    static bool marked = false;
    if (marked || !wanted || text != wanted) return;
    marked = true;
    require(PendingWork::waitForAll(std::chrono::seconds(90)), "a network reply never came");
    SaveWriter::instance().wait();
    std::cout << "from " << text << std::endl;
}

void quitGame() {
    Director::instance().end();
    Director::instance().tick(0);
}

// "restart [killed] [offline] [TIME]": the game's singletons never die, so the process itself starts anew.
[[noreturn]] void restart(const Run& run, Driver& driver, Words words, size_t nextLine) {
    // Killed, the game leaves on disk what it had asked for, as when the writer of the saves had caught up, so that a
    // run always gives the same; `tools/stress kills` kills it for real at random moments.
    if (!words.take("killed")) {
        quitGame();
    } else {
        engine::Files::finishSaves();
    }
    std::vector<std::string> arguments{"tidelorn-drive", run.file, "--data-dir", run.dataFolder};
    const auto add = [&arguments](std::initializer_list<std::string> more) { arguments.insert(arguments.end(), more); };
    if (words.take("offline")) add({"--offline"});
    if (const std::string& services = driver.options().sandbox.services; !services.empty())
        add({"--services", services});
    if (const std::string& key = driver.options().sandbox.bookingKey; !key.empty()) add({"--booking-key", key});
    add({"--clock", momentText(readMoment(words.empty() ? "+5s" : words.rest()))});
    add({"--seed", std::to_string(driver.options().seed + 1), "--first-line", std::to_string(nextLine)});
    if (!run.shotPrefix.empty()) add({"--shots", run.shotPrefix});
    if (!run.testName.empty()) add({"--as-test", run.testName});
    if (run.ownsDataFolder) add({"--owns-data-dir"});
    for (const auto& [key, value] : driver.notes()) add({"--note", key, std::to_string(value)});

    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    std::cout.flush();
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execv(fs::read_symlink("/proc/self/exe").c_str(), pointers.data());
    throw StepFailure("cannot start the driver again");
}

// Missing content fails the run but does not stop it, so that one run names all of it.
bool playFile(const Run& run, Driver& driver) {
    std::string place = run.file;
    bool contentIsWhole = true;
    setContentFaultListener([&](const std::string& fault) {
        std::cerr << place << ": " << fault << '\n';
        contentIsWhole = false;
    });
    try {
        const std::string error = Sandbox::claimFolders(run.dataFolder);
        require(error.empty(), error);
        Clock::useVirtualTime(readMoment(run.clock), run.options.seed);
        // For the sweeps that count on what lies on the disk at each step, and the renames up to it, being the same
        // in every run: each frame's commit lands before the next frame.
        if (const char* land = std::getenv("TIDELORN_LAND_EVERY_FRAME"); land && std::string_view(land) == "1")
            Files::landEveryFrame(true);
        std::vector<Line> lines;
        readLines(run.file, Words(""), 0, lines);

        AppDelegate::setSearchPaths();  // The given steps read the configuration.
        for (size_t i = run.firstLine; i < lines.size(); ++i) {
            place = lines[i].place + ": " + lines[i].text;
            Words words(lines[i].text);
            if (!words.take("restart")) {
                markStep(lines[i].text);
                driver.play(lines[i].text);
                continue;
            }
            require(contentIsWhole, "content was missing");
            restart(run, driver, words, i + 1);
        }
        quitGame();
    } catch (const StepFailure& failure) {
        std::cerr << place << ": " << failure.what() << '\n';
        return false;
    }
    return contentIsWhole;
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    CLI::App arguments("Plays Tidelorn from a file of steps", "tidelorn-drive");
    arguments.add_option("FILE", run.file, "The scenario")->required();
    arguments.add_option("--data-dir", run.dataFolder, "Where the saves are kept (default: a temporary folder)");
    arguments.add_option("--seed", run.options.seed, "The game's luck")->capture_default_str();
    arguments.add_option("--clock", run.clock, "The local time to start at")->capture_default_str();
    arguments.add_option("--services", run.options.sandbox.services, "Use services that run elsewhere");
    arguments.add_option("--booking-key", run.options.sandbox.bookingKey, "The booking key file of those services");
    arguments.add_flag("--offline", run.options.sandbox.offline, "Play without any services");
    arguments.add_option("--shots", run.shotPrefix, "Put before the name of each screenshot");
    arguments.add_option("--as-test", run.testName, "Take screenshots only into $TIDELORN_SHOTS, under this name");
    arguments.add_flag("--owns-data-dir", run.ownsDataFolder)->group("");
    arguments.add_option("--first-line", run.firstLine)->group("");
    arguments.add_option("--note", run.notes)->group("");
    CLI11_PARSE(arguments, argc, argv);

    std::signal(SIGPIPE, SIG_IGN);
    run.options.shotPrefix = run.testName.empty() ? run.shotPrefix : shotPrefixOfTest(run.testName);
    if (run.dataFolder.empty()) {
        run.dataFolder = fs::temp_directory_path() / "tidelorn-drive-XXXXXX";
        run.ownsDataFolder = mkdtemp(run.dataFolder.data()) != nullptr;
    }
    Driver driver(run.options);
    driver.notes().insert(run.notes.begin(), run.notes.end());
    const bool passed = playFile(run, driver);
    // The services leave their state whole, as the game's do when it closes.
    if (driver.hasStarted()) driver.sandbox().stopServices();
    // The next run on the same data folder finds what this one saved last.
    engine::Files::finishSaves();

    std::error_code ignored;
    if (run.ownsDataFolder) fs::remove_all(run.dataFolder, ignored);
    std::cout.flush();
    // The game's workers never stop, so static destructors must not run under them.
    std::_Exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
}
