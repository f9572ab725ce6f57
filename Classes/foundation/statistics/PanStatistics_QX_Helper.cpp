#include "foundation/statistics/PanStatistics_QX_Helper.h"

#include "engine/core/Scheduler.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/FileString.h"
#include "model/save/Saturating.h"
#include "model/save/SavedModel.h"

using namespace engine;

namespace {

using Entries = PanStatistics_QX_Helper::Entries;

constexpr char kFileName[] = "PanStatistics.dat";
constexpr char kUploadPath[] = "/vomupay/servlet/FunWinLoseServlet";
constexpr int kUploadRequest = 10;
constexpr float kSaveInterval = 5;
constexpr size_t kMostEntriesHeldBack = 2;  // Entering a room uploads at once when there are more.

struct StoredEntry : PanStatisticsInfo {
    void describe(SaveFields& f) {
        f("iType", iType);
        f("iCount", iCount);
        f("iScore", iScore);
    }
};

void add(Entries& entries, int id, int count, int64_t amount) {
    PanStatisticsInfo& entry = entries[id];
    entry.iType = id;
    addSaturating(entry.iCount, count);
    addSaturating(entry.iScore, amount);
}

Json::Value toJson(const Entries& entries) {
    const std::string device = entries.empty() ? std::string() : JniSink::getIDFA();
    Json::Value list(Json::arrayValue);
    for (const auto& [id, entry] : entries) {
        Json::Value& row = list.append(Json::objectValue);
        row["iType"] = id;
        row["iCount"] = entry.iCount;
        row["iScore"] = entry.iScore;
        row["imei"] = device;
    }
    return list;
}

}  // namespace

PanStatistics_QX_Helper* PanStatistics_QX_Helper::share() {
    static auto* helper = new PanStatistics_QX_Helper;
    return helper;
}

PanStatistics_QX_Helper::PanStatistics_QX_Helper() {
    const auto uploadInterval = static_cast<float>(Server_QX_Config::sharedCfg()->panStatistics);
    Scheduler::instance().schedule(this, &PanStatistics_QX_Helper::QX_onTimer, uploadInterval);
    Scheduler::instance().schedule(this, &PanStatistics_QX_Helper::onTimer2, kSaveInterval);
    // Statistics waiting to be sent pair with no other save: they commit alone.
    Files::commitApart(kFileName);
    load();
}

void PanStatistics_QX_Helper::QX_useFunction(int id, int64_t amount) {
    add(m_pending, id, 1, amount);
}

void PanStatistics_QX_Helper::comeRoom(int id) {
    add(m_pending, id, 1, 0);
    if (m_pending.size() > kMostEntriesHeldBack) QX_onTimer();
}

void PanStatistics_QX_Helper::addScore(int id, int64_t amount) {
    add(m_pending, id, 0, amount);
}

std::string PanStatistics_QX_Helper::getPayEntrance() const {
    return formatText("%d_%d_%d", m_mainId, m_sub1Id, m_sub2Id);
}

Entries PanStatistics_QX_Helper::unreported() const {
    Entries all = m_pending;
    for (const auto& [id, entry] : m_inFlight) add(all, id, entry.iCount, entry.iScore);
    return all;
}

void PanStatistics_QX_Helper::QX_onTimer(float) {
    if (m_pending.empty() || !m_inFlight.empty()) return;
    m_inFlight = std::exchange(m_pending, {});

    const int channel = FileString::getChannelByFile();
    Json::Value body = toJson(m_inFlight);
    for (Json::Value& row : body) row["ichannel"] = channel;
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().statisticsService + kUploadPath, this, kUploadRequest,
                                                  compactJson(body));
}

void PanStatistics_QX_Helper::QX_CallBackAsyncHttpRes(const std::string&, const std::string&, int requestId,
                                                      int error) {
    if (requestId != kUploadRequest) return;
    if (error != 0) m_pending = unreported();
    m_inFlight.clear();
    if (error == 0) save();
}

void PanStatistics_QX_Helper::onTimer2(float) {
    save();
}

// Queued for the frame's end, which commits it on the save writer's thread: nothing waits for statistics, and a
// frame that saves them no longer waits for the disk.
void PanStatistics_QX_Helper::save() {
    Files::queueSave(kFileName, compactJson(toJson(unreported())));
}

void PanStatistics_QX_Helper::load() {
    std::vector<StoredEntry> stored;
    loadFields(kFileName, [&stored](SaveFields& f) { f.wholeArray(stored); });
    for (const StoredEntry& entry : stored) {
        if (entry.iCount != 0 || entry.iScore != 0) m_pending[entry.iType] = entry;
    }
}
