// The two stores in the writable folder: small Base64 records among the user defaults, and whole files.
// It fixes the key names; what goes into a record or a file is up to its owner.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SetUpSwitches;

class LocalData_QX_Helper {
public:
    // A record is on disk when its setter returns. One that was never written reads as an empty text.
    static void setObject(const std::string& key, std::string_view text);
    static std::string getObject(const std::string& key);

    static void SaveUserScore(std::string_view text) { setObject(key("USERSCORESTATUS"), text); }
    static std::string GetUserScore() { return getObject(key("USERSCORESTATUS")); }
    // The score record read cannot be right: the settings file is damaged. Whether its previous generation is read
    // now, so that GetUserScore gives another record.
    static bool rejectUserScore();
    // Beside the score record: the orders whose coins it holds, and a check of the two (model/score/PurseRecord).
    static void setCreditedOrders(std::string_view text) { setObject(key("CREDITED_ORDERS"), text); }
    static std::string getCreditedOrders() { return getObject(key("CREDITED_ORDERS")); }
    static void setUserScoreCheck(std::string_view text) { setObject(key("USERSCORE_CHECK"), text); }
    static std::string getUserScoreCheck() { return getObject(key("USERSCORE_CHECK")); }
    static bool hasCreditedOrders();
    static bool hasUserScoreCheck();
    static bool rejectUserScoreCheck();
    static void setLowReceive(std::string_view text) { setObject(key("LOWRECEIVE_COUNT"), text); }
    static std::string getLowReceive() { return getObject(key("LOWRECEIVE_COUNT")); }
    static void setAccumulate(std::string_view text) { setObject(key("ACCUMULATE"), text); }
    static std::string getAccumulate() { return getObject(key("ACCUMULATE")); }
    static void setLanded(std::string_view text) { setObject(key("LANDED"), text); }
    static std::string getLanded() { return getObject(key("LANDED")); }
    static void setTodayShareData(std::string_view text) { setObject(key("SHARE"), text); }
    static std::string getTodayShareData() { return getObject(key("SHARE")); }
    static void setTodayShareTimesData(std::string_view text) { setObject(key("SHARE_TIMES"), text); }
    static std::string getTodayShareTimesData() { return getObject(key("SHARE_TIMES")); }
    // The day's shares, with a check of their own beside them: a flipped key, count or date no longer matches it, and
    // the previous generation of the settings file is read, so that a damaged record never makes a share due again.
    // A record without a check (as the builds before it wrote them) is taken as it stands.
    // A record of a claim kept under key(name) with a check of it under key(check): a flipped key or value no longer
    // matches, and the settings file's previous generation is read. One without a check, as older builds wrote it,
    // stands.
    static void setChecked(std::string_view name, std::string_view check, std::string_view text);
    static std::string getChecked(std::string_view name, std::string_view check);
    // Reads every such record once, at the start with the purse, so that a damaged one takes the settings file back
    // to its previous generation before anything of this run is written over it.
    static void checkRecords();
    static void setShareInfo(std::string_view text);
    static std::string getShareInfo();
    static void setWeiCard(std::string_view text) { setObject(key("WEICARD"), text); }
    static std::string getWeiCard() { return getObject(key("WEICARD")); }
    static void setUseCard(std::string_view text) { setObject(key("USE_CARD"), text); }
    static std::string getUseCard() { return getObject(key("USE_CARD")); }
    static void setOrderNums(std::string_view text) { setObject(key("ORDERNUMS_IDS"), text); }
    static std::string getOrderNums() { return getObject(key("ORDERNUMS_IDS")); }
    static void setPatchOrder(std::string_view text) { setObject(key("PATCH_RECORD"), text); }
    static std::string getPatchOrder() { return getObject(key("PATCH_RECORD")); }
    static void setQuickPayData(std::string_view text) { setObject(key("QUICK_PAY"), text); }
    static std::string getQuickPayData() { return getObject(key("QUICK_PAY")); }
    static void setPaySuccessScore(std::string_view text) { setObject(key("PAY_SUCCESS_SCORE"), text); }
    static std::string getPaySuccessScore() { return getObject(key("PAY_SUCCESS_SCORE")); }
    static void setBigParams(std::string_view text) { setObject(key("BIGPARAMS"), text); }
    static std::string getBigParams() { return getObject(key("BIGPARAMS")); }
    static void setPayJson(std::string_view text) { setObject(key("PAY_JSON"), text); }
    static std::string getPayJson() { return getObject(key("PAY_JSON")); }

    static void setEveryTask(int index, std::string_view text);
    static std::string getEveryTask(int index);
    static void setLockScene(int level, std::string_view text);
    static std::string getLockScene(int level);
    static void setOrder(std::string_view orderId, std::string_view text);
    static std::string getOrder(std::string_view orderId);
    static void setOrderData(std::string_view orderId, std::string_view text);
    static std::string getOrderData(std::string_view orderId);
    static void setEveryTaskReceiveDate(int64_t seconds);
    static int64_t getEveryTaskReceiveDate();

    // An absent or malformed record leaves the switches as they are.
    static void getSetUp(SetUpSwitches& switches);
    static void setSetUp(const SetUpSwitches& switches);

    // The time of the first run, in seconds of the device clock. Only the first `setInstallTime` counts.
    static void setInstallTime();
    static int64_t getInstallTime();

    static void SaveGuide();

    // Whether the store-review prompt of an application version was answered: its flag, or its place in the checked
    // list of the versions paid, so that a flipped key of the flag does not make the reward due again.
    static bool getIOSReview(const std::string& version);
    static void saveIOSReview(const std::string& version);

    // The newest good generation of a file of the writable folder; nothing when there is none. An empty one, or
    // one that `isGood` rejects, is kept as NAME.bad.
    static std::optional<std::string> readFileByName(const std::string& name,
                                                     const std::function<bool(std::string_view)>& isGood = {});

    // Replaces the file, or appends to it. A failure is logged and leaves the old file.
    static bool writeFileByName(const std::string& name, std::string_view data, bool overwrite = true);
    // Appends to a file anywhere.
    static bool writeFile(const std::string& path, std::string_view data);

    // The ledger of purchases: records of one size, oldest first. A file that is not a whole number of records is
    // damaged, and its previous generation is read.
    using BuyRecord = std::array<char, 4144>;
    static bool writeBuyRecord(const BuyRecord& record);
    static std::vector<BuyRecord> readFileBuyRecord();

    // Fills the unlock tables of g_GlobalUnits from LockInfo.ini, once per process.
    static void loadLockInfo();

    // Loads the fish configuration of a level.
    static void initTollFishCfg(int level);

private:
    static std::string key(std::string_view name, std::string_view suffix = {});
};
