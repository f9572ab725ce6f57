#include "foundation/storage/LocalData_QX_Helper.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveTogether.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/RecordScan.h"
#include "foundation/text/Format.h"
#include "foundation/text/TextUtils.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "model/save/SaveCheck.h"
#include "server/sim/FishConfInfo.h"

using namespace engine;

namespace {

constexpr char kBuyRecordFile[] = "PayRecord.dat";
constexpr int kSetUpFields = 3;
constexpr int kMaxCannonRows = 100;
constexpr uint8_t kLastLevel = 30;

void raiseFlag(const std::string& key) {
    UserDefaults::setBool(key, true);
    UserDefaults::flush();
}

}  // namespace

bool LocalData_QX_Helper::rejectUserScore() {
    return UserDefaults::rejectStored(key("USERSCORESTATUS"));
}

bool LocalData_QX_Helper::hasCreditedOrders() {
    return UserDefaults::has(key("CREDITED_ORDERS"));
}

bool LocalData_QX_Helper::hasUserScoreCheck() {
    return UserDefaults::has(key("USERSCORE_CHECK"));
}

bool LocalData_QX_Helper::rejectUserScoreCheck() {
    return UserDefaults::rejectStored(key("USERSCORE_CHECK"));
}

void LocalData_QX_Helper::setChecked(std::string_view name, std::string_view check, std::string_view text) {
    setObject(key(name), text);
    setObject(key(check), SaveCheck::of(text));
}

std::string LocalData_QX_Helper::getChecked(std::string_view name, std::string_view check) {
    for (;;) {
        const std::string text = getObject(key(name));
        if (!UserDefaults::has(key(check)) || getObject(key(check)) == SaveCheck::of(text)) return text;
        // What this run wrote since it read the file cannot be checked against an older generation: it stands.
        if (!UserDefaults::rejectStored(key(check))) return getObject(key(name));
    }
}

void LocalData_QX_Helper::checkRecords() {
    getShareInfo();
    getChecked("REVIEWED", "REVIEWED_CHECK");
}

void LocalData_QX_Helper::setShareInfo(std::string_view text) {
    setChecked("SHARE_INFO", "SHARE_CHECK", text);
}

std::string LocalData_QX_Helper::getShareInfo() {
    return getChecked("SHARE_INFO", "SHARE_CHECK");
}

std::string LocalData_QX_Helper::key(std::string_view name, std::string_view suffix) {
    return formatText("__DATA_SIGN_%s%s__", name, suffix);
}

void LocalData_QX_Helper::setObject(const std::string& key, std::string_view text) {
    Game_QX_Tools::SaveDataByKey(key, text);
}

std::string LocalData_QX_Helper::getObject(const std::string& key) {
    return Game_QX_Tools::LoadDataByKey(key);
}

void LocalData_QX_Helper::setEveryTask(int index, std::string_view text) {
    setObject(key("EVERYTASK_INDEX", std::to_string(index)), text);
}

std::string LocalData_QX_Helper::getEveryTask(int index) {
    return getObject(key("EVERYTASK_INDEX", std::to_string(index)));
}

void LocalData_QX_Helper::setLockScene(int level, std::string_view text) {
    setObject(key("LOCKSENCE_TOLL", std::to_string(level)), text);
}

std::string LocalData_QX_Helper::getLockScene(int level) {
    return getObject(key("LOCKSENCE_TOLL", std::to_string(level)));
}

void LocalData_QX_Helper::setOrder(std::string_view orderId, std::string_view text) {
    setObject(key("ORDERNUM", orderId), text);
}

std::string LocalData_QX_Helper::getOrder(std::string_view orderId) {
    return getObject(key("ORDERNUM", orderId));
}

void LocalData_QX_Helper::setOrderData(std::string_view orderId, std::string_view text) {
    setObject(key("IOSDATA_", orderId), text);
}

std::string LocalData_QX_Helper::getOrderData(std::string_view orderId) {
    return getObject(key("IOSDATA_", orderId));
}

void LocalData_QX_Helper::setEveryTaskReceiveDate(int64_t seconds) {
    setObject(key("EVERYTASK_RECEIVEDATE"), std::to_string(seconds));
}

int64_t LocalData_QX_Helper::getEveryTaskReceiveDate() {
    return leadingNumber(getObject(key("EVERYTASK_RECEIVEDATE")));
}

void LocalData_QX_Helper::getSetUp(SetUpSwitches& switches) {
    const std::string record = getObject(key("SETUP"));
    if (std::ranges::count(record, '|') != kSetUpFields - 1) return;
    RecordScan scan(record);
    switches = {scan.strtokToInt() != 0, scan.strtokToInt() != 0, scan.strtokToInt() != 0};
}

void LocalData_QX_Helper::setSetUp(const SetUpSwitches& switches) {
    setObject(key("SETUP"), joinRecord(switches.music, switches.effects, switches.third));
}

void LocalData_QX_Helper::setInstallTime() {
    if (getInstallTime() == 0) setObject(key("INSTALL"), std::to_string(Clock::now()));
}

int64_t LocalData_QX_Helper::getInstallTime() {
    return leadingNumber(getObject(key("INSTALL")));
}

void LocalData_QX_Helper::SaveGuide() {
    raiseFlag(key("GUIDE"));
}

bool LocalData_QX_Helper::getIOSReview(const std::string& version) {
    if (UserDefaults::getBool(version)) return true;
    const std::string reviewed = getChecked("REVIEWED", "REVIEWED_CHECK");
    return std::ranges::count(splitText(reviewed, ","), version) != 0;
}

// The version's own flag, as older builds read it, and the checked list of every version paid.
void LocalData_QX_Helper::saveIOSReview(const std::string& version) {
    const std::string reviewed = getChecked("REVIEWED", "REVIEWED_CHECK");
    if (std::ranges::count(splitText(reviewed, ","), version) == 0)
        setChecked("REVIEWED", "REVIEWED_CHECK", reviewed + version + ',');
    raiseFlag(version);
}

std::optional<std::string> LocalData_QX_Helper::readFileByName(const std::string& name,
                                                               const std::function<bool(std::string_view)>& isGood) {
    if (name.empty()) return std::nullopt;
    std::optional<std::string> data = Files::readGoodSave(name, isGood);
    if (data && data->empty()) data.reset();
    return data;
}

bool LocalData_QX_Helper::writeFileByName(const std::string& name, std::string_view data, bool overwrite) {
    if (!overwrite) return Files::appendSave(name, data);
    // An empty file on disk is damage, which the previous generation would replace.
    if (!data.empty()) return Files::writeSave(name, data);
    Files::removeSave(name);
    return true;
}

bool LocalData_QX_Helper::writeFile(const std::string& path, std::string_view data) {
    return (std::ofstream(path, std::ios::app | std::ios::binary) << data << std::flush).good();
}

bool LocalData_QX_Helper::writeBuyRecord(const BuyRecord& record) {
    // A record of a payment reaches the disk before it counts.
    SaveTogether payment(true);
    writeFileByName(kBuyRecordFile, {record.data(), record.size()}, false);
    return payment.commit();
}

std::vector<LocalData_QX_Helper::BuyRecord> LocalData_QX_Helper::readFileBuyRecord() {
    const std::string file = readFileByName(kBuyRecordFile, [](std::string_view text) {
                                 return text.size() % sizeof(BuyRecord) == 0;
                             }).value_or("");
    std::vector<BuyRecord> records(file.size() / sizeof(BuyRecord));
    for (size_t index = 0; index < records.size(); ++index) {
        file.copy(records[index].data(), sizeof(BuyRecord), index * sizeof(BuyRecord));
    }
    return records;
}

void LocalData_QX_Helper::loadLockInfo() {
    if (!g_GlobalUnits.m_unlockCannons.empty()) return;
    const ReadIni_QX_Helper ini("LockInfo.ini");

    for (int row = 0; row < kMaxCannonRows; ++row) {
        const auto [multiple, level, pearls, coins, extra] = ini.readList<5>(formatText("lock%d", row), "CANNON");
        if (multiple == 0) break;
        g_GlobalUnits.m_unlockCannons.push_back(
            {static_cast<uint16_t>(multiple), static_cast<uint8_t>(level), pearls, coins, extra});
    }

    g_GlobalUnits.m_lockScenes.clear();
    for (uint8_t level = 1; level <= kLastLevel; ++level) {
        const auto [pearls, minCannon, maxCannon] = ini.readList<3>(formatText("toll%d", level), "SCENE");
        if (pearls == 0 && level > 1) break;
        g_GlobalUnits.m_lockScenes.push_back({level, pearls, minCannon, maxCannon});
    }
}

void LocalData_QX_Helper::initTollFishCfg(int level) {
    FishSpace::FishConfInfo::InitConfInfo(level);
}
