// Steps for playing the game under stress: the way home from anywhere, the coins as they change, a full disk and the
// counts that must stay flat over long play.
#include <fcntl.h>
#include <malloc.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "driver/Driver.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/storage/Base64.h"
#include "model/score/UserScore_QX_Helper.h"

using namespace engine;

namespace {

constexpr char kFillerFile[] = "filler";
// Where the settings file keeps the own score record.
constexpr char kCoinsKey[] = "__DATA_SIGN_USERSCORESTATUS__";
// Filling more than this is taken for a mistake: the data folder is meant to lie on a small disk of its own.
constexpr uint64_t kLargestDiskToFill = 64 << 20;
constexpr double kHomeSeconds = 60;
// A player's patience with one screen before trying the next way out.
constexpr double kRoundSeconds = 1.5;

bool dialogIsOpen(Driver& driver) {
    return std::ranges::any_of(driver.nodes(), [](Node* node) { return dynamic_cast<DialogBase*>(node) != nullptr; });
}

std::string sceneSummary(Driver& driver) {
    std::string summary = runningScene() ? runningScene()->className() : "no scene";
    for (const Node* node : driver.nodes()) {
        if (dynamic_cast<const DialogBase*>(node)) summary += " + " + node->className();
    }
    return summary;
}

// The buttons that lead out of a screen, topmost first: any dialog closes; a table, a match or a map ask first; the
// login starts again.
std::vector<Node*> waysOut(Driver& driver) {
    std::vector<Node*> found;
    const std::vector<Node*> nodes = driver.nodes();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        const auto* button = dynamic_cast<const Button*>(*node);
        const std::string& name = (*node)->name();
        const bool leads = name.find("Close") != name.npos || name == "Btn_Exit" || name == "Button_Start";
        if (button && leads && button->isTouchable() && (*node)->isShowing() &&
            kScreen.contains((*node)->worldBounds().centre()))
            found.push_back(*node);
    }
    return found;
}

// Back to the lobby's home page as a player would get there: the back key, and the buttons that lead out.
const StepKind kHome("home", [](Driver& driver, Words& words) {
    const double patience = words.number(kHomeSeconds);
    for (int round = 0; round * kRoundSeconds <= patience; ++round) {
        if (!driver.find("Plaza_QX_Layer").empty() && !dialogIsOpen(driver)) return;
        // A name that is refused keeps the keyboard up until the player changes it.
        if (TextField* field = Input::focusedField(); field && round % 4 == 3) {
            while (!field->text().empty()) field->deleteBackward();
            field->unfocus();
        }
        // Turn about, so that no button that leads nowhere can hold the player.
        if (const std::vector<Node*> buttons = waysOut(driver); round % 2 == 0 && !buttons.empty()) {
            const Point centre = buttons[round / 2 % buttons.size()]->worldBounds().centre();
            driver.stroke(centre, centre, 0.05);
        } else {
            driver.overlay().pressBack();
        }
        driver.wait(kRoundSeconds);
    }
    throw StepFailure("the lobby cannot be reached from " + sceneSummary(driver));
});

// The coins in the file itself, where the quantity `coins` is what the game has handed to its store of settings. The
// file is read as it lies, without waiting for the writes that the game has queued.
std::optional<int64_t> coinsOnDisk() {
    const auto text = Files::readPath(Files::writableFolder() + "UserDefaults.json");
    const auto values = text ? parseJson(*text) : std::nullopt;
    if (!values || !values->isObject()) return std::nullopt;
    const Json::Value& record = (*values)[kCoinsKey];
    UserScoreStatus score;
    if (!record.isString() || !UserScore_QX_Helper::CharToUserScore(score, ParseData(record.asString())))
        return std::nullopt;
    return score.lScore;
}

// From now on every frame that changes the coins in memory or on disk, or ends with the two apart, prints both at once
// with the real time, for a test that kills the game: `shown coins N saved M at SECONDS`, where -1 stands for a file
// that does not read. The time comes from the coarse clock that also stamps the files.
const StepKind kTraceCoins("trace coins", [](Driver& driver, Words&) {
    driver.setFrameHook([last = std::pair<int64_t, int64_t>(-1, -1)]() mutable {
        const std::pair now(UserScore_QX_Helper::share()->getMeScore()->lScore, coinsOnDisk().value_or(-1));
        // A file behind memory is printed every frame, so that the test sees for how long.
        if (now == std::exchange(last, now) && now.first == now.second) return;
        timespec time{};
        clock_gettime(CLOCK_REALTIME_COARSE, &time);
        char line[96];
        const int size = std::snprintf(line, sizeof line, "shown coins %lld saved %lld at %lld.%09ld\n",
                                       static_cast<long long>(now.first), static_cast<long long>(now.second),
                                       static_cast<long long>(time.tv_sec), time.tv_nsec);
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, static_cast<size_t>(size));
    });
});

// Takes every byte left on the disk of the data folder, as a file of its own.
const StepKind kFillDisk("fill disk", [](Driver&, Words&) {
    struct statvfs disk {};
    require(statvfs(Files::writableFolder().c_str(), &disk) == 0 &&
                static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize <= kLargestDiskToFill,
            "the data folder does not lie on a small disk of its own");
    const std::string path = Files::writableFolder() + kFillerFile;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    require(file >= 0, "cannot write " + path);
    static const std::string block(1 << 20, '\0');
    for (size_t size = block.size(); size > 0;) {
        if (write(file, block.data(), size) < 0) size = errno == EINTR ? size : size / 2;
    }
    close(file);
    // Some file systems keep back a few blocks for a file that is already open.
    require(Files::writeSave(".probe", block.substr(0, 1 << 16)) == false, "the disk is not full");
});

const StepKind kFreeDisk("free disk", [](Driver&, Words&) { unlink((Files::writableFolder() + kFillerFile).c_str()); });

const Quantity kObservers("observers", [](Driver&, Words&) {
    return static_cast<int64_t>(Notification_QX_Center::share()->observerCount());
});

// Kibibytes of the heap in use, once the pictures loaded from files are let go: they are a cache with a budget of its
// own, and are loaded again when next drawn. The sanitizers' own allocator is not counted.
const Quantity kMemory("memory", [](Driver&, Words&) {
    Texture::unloadAllFiles();
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024);
});

// Once the saves that the game has asked for are written.
const Quantity kCoinsOnDisk("coins on disk", [](Driver&, Words&) {
    Files::finishSaves();
    const auto coins = coinsOnDisk();
    require(coins.has_value(), "the settings file holds no coins");
    return *coins;
});

// The money paid as VipLevel.dat holds it on disk, once the saves that the game has asked for are committed.
const Quantity kPaidOnDisk("paid on disk", [](Driver&, Words&) {
    Files::finishSaves();
    const auto values = parseJson(Files::readPath(Files::writableFolder() + "VipLevel.dat").value_or("{}"));
    require(values && values->isObject(), "VipLevel.dat does not read");
    return (*values)["m_iPayMoney"].asInt64();
});

// Configuration files fetched to take the place of packaged ones. The local services offer none unless a test puts
// one there.
const Quantity kDownloadedConfiguration("downloaded configuration", [](Driver&, Words&) {
    std::error_code error;
    int64_t count = 0;
    for (const auto& file : std::filesystem::directory_iterator(Files::writableFolder() + "FishDownload", error)) {
        // A transfer that a kill cut short leaves its temporary file, which nothing reads.
        std::string name = file.path().filename();
        if (name.ends_with(".zyjm")) name.resize(name.size() - 5);
        count += name.ends_with(".ini") || name.ends_with(".conf");
    }
    return count;
});

// Saves that did not parse and were set aside.
const Quantity kBadSaves("bad saves", [](Driver&, Words&) {
    int64_t count = 0;
    std::error_code error;
    // A folder below that cannot be read (a failing disk) fails the step, naming the folder being looked through (the
    // one entered last, or that of the entry before); the plain loop would throw from its increment and abort the
    // driver, as a kill would, in the middle of the game's commit.
    std::filesystem::path looking = Files::writableFolder();
    std::filesystem::recursive_directory_iterator entry(looking, error);
    while (!error && entry != std::filesystem::recursive_directory_iterator()) {
        count += entry->path().extension() == ".bad";
        std::error_code ignored;
        looking = entry->is_directory(ignored) ? entry->path() : entry->path().parent_path();
        entry.increment(error);
    }
    require(!error, "cannot look through " + looking.string() + " for bad saves: " + error.message());
    return count;
});

}  // namespace
