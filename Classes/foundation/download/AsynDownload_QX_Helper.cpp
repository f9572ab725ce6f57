/*
 * Runs the downloads as a loop on the main thread: nextFile hands the front of the queue to the
 * worker, and downloadFinish, called with the outcome, queues a failed file again if it may and
 * calls nextFile once more. Configuration files go to the front of the queue. When it runs empty,
 * the next level's missing files are listed into it, in parts spread over frames, until the last
 * level is done.
 */
#include "foundation/download/AsynDownload_QX_Helper.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "engine/render/Pictures.h"
#include "engine/storage/Files.h"
#include "foundation/Trace.h"
#include "foundation/download/AsynDownload_QX_Thread.h"
#include "foundation/download/FileTransfer.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/text/FileString.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/FishToll_QX_Gate.h"
#include "server/sim/Fish_QX_Task.h"

using namespace engine;
using namespace FishSpace;

namespace {

constexpr char kGameConfig[] = "GameConfig.ini.zyjm";
constexpr char kActivityConfig[] = "HolidayActive_New.ini.zyjm";
constexpr std::string_view kPackedSuffix = ".zyjm";
constexpr int kLastDownloadedLevel = 3;
constexpr int kMostFailuresOfALevel = 10;

std::string withExtension(const std::string& name, std::string_view extension) {
    // Cuts at the first dot, so "fish.png" with "png.zyjm" gives "fish.png.zyjm"; a name without a
    // dot is kept whole.
    return formatText("%s.%s", name.substr(0, name.find('.')), extension);
}

// The level's fish, its table's and its tasks', a part at a time.
void addTableFish(std::vector<SingleFishInfo>& fish, int level) {
    std::vector<SingleFishInfo> bigFish;
    FishConfInfo::AnalyCfg(fish, bigFish, level);
    fish.insert(fish.end(), bigFish.begin(), bigFish.end());
}

void addTaskFish(std::vector<SingleFishInfo>& fish, int level) {
    // A model of its own, since the shared one may be running a table.
    Fish_QX_Task tasks;
    tasks.readConfig(level);
    fish.insert(fish.end(), tasks.fishInfos().begin(), tasks.fishInfos().end());
}

std::vector<std::string> filesOf(const std::vector<SingleFishInfo>& fish, int level) {
    std::vector<std::string> names;
    for (const SingleFishInfo& type : fish) {
        names.push_back(withExtension(type.sheetName, "plist"));
        names.push_back(withExtension(type.sheetName, "png.zyjm"));
    }
    // A loop of its own, so that all the sheets are queued ahead of the animations. Fish that
    // share a sheet give its names repeatedly; missingFrom drops the repeats.
    for (const SingleFishInfo& type : fish) {
        // A packaged animation is part of its sheet and has no file of its own.
        if (type.animationName.empty() || Pictures::findAnimation(type.animationName)) continue;
        names.push_back(withExtension(type.animationName, "plist"));
    }
    for (const int background : FishToll_QX_Gate::GetTollGateBackID(level)) {
        // A packaged background may be a plain png, which checkUpdate would not find by the jpg
        // name.
        if (Files::exists(formatText("toll_bg_%d.png", background))) continue;
        names.push_back(formatText("toll_bg_%d.jpg.zyjm", background));
    }
    return names;
}

}  // namespace

AsynDownload_QX_Helper* AsynDownload_QX_Helper::share() {
    static auto* helper = new AsynDownload_QX_Helper;
    return helper;
}

AsynDownload_QX_Helper::AsynDownload_QX_Helper() : m_worker(*new AsynDownload_QX_Thread) {
    setSearchPath();
}

void AsynDownload_QX_Helper::setSearchPath() {
    const std::string folder = AsynDownload_QX_Thread::getUpdatePath();
    auto paths = Files::searchPaths();
    // Taken out before it is put in front, so the folder is listed once however often this runs.
    std::erase(paths, folder);
    paths.insert(paths.begin(), folder);
    Files::setSearchPaths(paths);
}

void AsynDownload_QX_Helper::downloadCfg() {
    downloadConfiguration({kGameConfig, FileString::getNoticeString(), "ChannelConfig.ini", "ScoreConfig.ini",
                           "FishControl.ini.zyjm", "StoreInfo.ini.zyjm"});
}

void AsynDownload_QX_Helper::downloadCfg_1() {
    downloadConfiguration({kGameConfig});
}

void AsynDownload_QX_Helper::downloadConfiguration(const std::vector<std::string>& names) {
    // Allows one more try, and also marks the name as a configuration file, which is how
    // retryLater tells it from a level's file.
    for (const std::string& name : names) m_configRetriesLeft[name] = 1;
    // Ahead of any level's files still waiting, and in the order given.
    m_queue.insert(m_queue.begin(), names.begin(), names.end());
    nextFile();
}

void AsynDownload_QX_Helper::download(const std::string& name) {
    ++m_filesInTransfer;
    m_worker.downloadUrl(this, name.starts_with("http://") ? name.substr(name.rfind('/') + 1) : name);
}

void AsynDownload_QX_Helper::downloadFinish(const std::string& address, bool ok) {
    // Counted down first, since nextFile starts nothing while a file is in transfer.
    --m_filesInTransfer;

    const std::string name = storedNameOf(address);
    if (ok && name == kActivityConfig) postNotification("DownloadFinish", name);
    if (!ok && !name.empty()) retryLater(name);
    // Comes after retryLater, so a configuration file put back at the front is the very next one
    // fetched.
    nextFile();
}

void AsynDownload_QX_Helper::retryLater(const std::string& name) {
    if (const auto config = m_configRetriesLeft.find(name); config != m_configRetriesLeft.end()) {
        // The first failure finds 1 left and queues the file again; the second finds 0 and lets it
        // go.
        if (config->second-- > 0) m_queue.push_front(name);
    } else if (++m_levelFailures <= kMostFailuresOfALevel) {
        // Failures are counted for the level as a whole, not for each file. The first ten send
        // their file to the back of the queue.
        m_queue.push_back(name);
    } else {
        // The eleventh failure gives the level up: its files leave the queue and only
        // configuration files stay. The level already counts as listed, so nextFile moves on to
        // the next one.
        std::erase_if(m_queue, [this](const std::string& queued) { return !m_configRetriesLeft.contains(queued); });
    }
}

bool AsynDownload_QX_Helper::nextFile() {
    if (!m_started || m_filesInTransfer > 0 || m_listingGoesOn) return false;

    // Levels are listed only when the queue is empty, so configuration files queued between two
    // parts are fetched before the listing goes on.
    if (m_queue.empty() && m_level < kLastDownloadedLevel) {
        listNextPart();
        if (m_queue.empty() && m_level < kLastDownloadedLevel) {
            // Keeps other calls of nextFile from listing a further part before the posted one
            // runs. An empty queue here means that parts are still to come or that the level lacks
            // nothing; both go on the same way.
            m_listingGoesOn = true;
            Scheduler::instance().post([this] {
                m_listingGoesOn = false;
                nextFile();
            });
            return false;
        }
    }
    if (m_queue.empty()) return false;

    download(m_queue.front());
    // download takes the name by reference, so it may leave the queue only afterwards.
    m_queue.pop_front();
    return true;
}

// A level's files are listed a part a frame: its table's fish, its tasks' fish, then their sheets and animations
// and its backgrounds. All three levels listed at once took one frame of the login some 64 million instructions,
// 20 ms of the game's thread on a busy machine.
void AsynDownload_QX_Helper::listNextPart() {
    const int level = m_level + 1;
    trace("listing the files of level ", level, ", part ", m_listing.part + 1, " of 3");
    switch (m_listing.part++) {
        case 0: return addTableFish(m_listing.fish, level);
        case 1: return addTaskFish(m_listing.fish, level);
        default:
            // Replaces the whole queue, which loses nothing because nextFile comes here only when
            // it is empty.
            m_queue = missingFrom(filesOf(m_listing.fish, level));
            m_listing = {};
            m_levelFailures = 0;
            // Moves on only after the last part, as every part works out its level from m_level.
            m_level = level;
    }
}

// Does all the parts in one call and leaves the queue and the running listing alone, so the
// caller's frame bears the whole cost.
std::deque<std::string> AsynDownload_QX_Helper::missingFilesOf(int level) {
    std::vector<SingleFishInfo> fish;
    addTableFish(fish, level);
    addTaskFish(fish, level);
    return missingFrom(filesOf(fish, level));
}

std::deque<std::string> AsynDownload_QX_Helper::missingFrom(const std::vector<std::string>& names) {
    std::deque<std::string> missing;
    for (const std::string& name : names) {
        // Looks for a repeat first, which spares a second search on disk.
        if (std::ranges::count(missing, name) == 0 && checkUpdate(name)) missing.push_back(name);
    }
    return missing;
}

bool AsynDownload_QX_Helper::checkUpdate(const std::string& name) {
    if (Files::exists(name)) return false;
    const size_t suffix = name.find(kPackedSuffix);
    // A packed file also counts as present under its unpacked name: "toll_bg_3.jpg.zyjm" is not
    // fetched if "toll_bg_3.jpg" exists.
    return suffix == std::string::npos || !Files::exists(std::string(name).erase(suffix, kPackedSuffix.size()));
}

void AsynDownload_QX_Helper::start() {
    m_started = true;
    nextFile();
}

void AsynDownload_QX_Helper::stop() {
    trace("downloads stopped");
    // A file in transfer still finishes and reports, but no other follows it. The queue and a
    // half-done listing are kept, and start() goes on from there.
    m_started = false;
}

bool AsynDownload_QX_Helper::checkCfgpath(const std::string& address) {
    return address == AsynDownload_QX_Thread::addressOf(kGameConfig);
}

void AsynDownload_QX_Helper::cleanLocalNoticString() {
    // The folder must stay the same as the one in getUpdatePath.
    Files::removeSave("FishDownload/" + FileString::getNoticeString());
}
