/*
 * Keeps purchase orders, the quick-pay offer, a daily total and paid scores as joined text among
 * the user defaults. An order is stored under its own number and named in a list; m_records caches
 * those already read, and a lookup falls back on the store. The quick-pay methods load their state
 * first, change it and save it at once. GetQuickIndex joins the two sides, since it seeds the
 * offer from the order records.
 */
#include "store/orders/Pay_QX_Helper.h"

#include <algorithm>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "foundation/text/TextUtils.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

// The coins of the quick-pay offers, at 1, 5 and 15 yuan.
constexpr std::array kQuickPayCoins{10000, 50000, 165000};
constexpr int64_t kLastQuickIndex = kQuickPayCoins.size() - 1;
constexpr int kCancelsPerStepDown = 3;
// Just below 2^63, about 9.22e18, so that the cast back to int64_t stays defined.
constexpr float kLargestLimit = 9e18f;

// Braced initializers run from left to right, so these lines must keep the order in which
// SaveBuyRecord joins the fields.
BuyRecordInfo scanOrder(RecordScan& scan) {
    return {.order = scan.strtokStr(),
            .kind = static_cast<uint8_t>(scan.strtokToInt()),
            .success = scan.strtokToInt() == 1,
            .coins = scan.strtokToInt(),
            .value = scan.strtokToInt(),
            .time = static_cast<uint32_t>(scan.strtokToLongLong())};
}

}  // namespace

Pay_QX_Helper* Pay_QX_Helper::share() {
    static auto* helper = new Pay_QX_Helper;
    return helper;
}

uint16_t Pay_QX_Helper::GetQuickIndex() {
    GetUserQuickPay();
    if (m_firstUse != kNotWorkedOut) return m_quickIndex;

    loadBuyRecord();
    const auto sizeable = std::ranges::find_if(
        m_records, [](const BuyRecordInfo& record) { return record.success && record.coins >= kQuickPayCoins.front(); });
    m_firstUse = 1;
    m_quickIndex = 0;
    if (sizeable != m_records.end()) {
        // Picks the largest offer that the order's coins reach: 60000 lies past 50000 but short of
        // 165000, so upper_bound points at entry 2 and the index is 1. The search above admits no
        // order under 10000, so the result cannot be -1.
        m_quickIndex = std::ranges::upper_bound(kQuickPayCoins, sizeable->coins) - kQuickPayCoins.begin() - 1;
    }
    SaveUserQuickPay();
    return m_quickIndex;
}

void Pay_QX_Helper::CancelQuickPay() {
    GetUserQuickPay();
    // Three cancellations with no use between them take one step down; at index 0 the count still
    // starts again.
    if (++m_cancelCount >= kCancelsPerStepDown) {
        m_cancelCount = 0;
        if (m_quickIndex > 0) --m_quickIndex;
    }
    SaveUserQuickPay();
}

void Pay_QX_Helper::UseQuickPay() {
    GetUserQuickPay();
    m_cancelCount = 0;
    if (m_quickIndex < kLastQuickIndex) ++m_quickIndex;
    SaveUserQuickPay();
}

void Pay_QX_Helper::GetUserQuickPay() {
    if (m_firstUse != kNotWorkedOut) return;
    RecordScan scan(LocalData_QX_Helper::getQuickPayData());
    if (scan.atEnd()) return SaveUserQuickPay();

    m_firstUse = saturated<uint8_t>(scan.strtokToLongLong());
    m_quickIndex = std::clamp<int64_t>(scan.strtokToLongLong(), 0, kLastQuickIndex);
    m_cancelCount = saturated<uint16_t>(scan.strtokToLongLong());
}

void Pay_QX_Helper::SaveUserQuickPay() const {
    LocalData_QX_Helper::setQuickPayData(joinRecord(m_firstUse, m_quickIndex, m_cancelCount));
}

// With 4 days and a total of 900 stored, 100 on a new day gives 5 and 1000, so 200 a day; a rate
// of 1.5 then returns 300. The new-day test must run before params.time moves to now.
int64_t Pay_QX_Helper::checkAndAddActive(int64_t amount) {
    const int64_t now = Date_QX_Helper::GetSystemSecond();
    const auto stored = loadBigParams();
    BigParams params = stored.value_or(BigParams{now, 1, amount});
    if (stored) {
        const bool isNewDay = !Date_QX_Helper::CheckSameDate(params.time);
        if (!isNewDay && amount <= 0) return 0;
        if (isNewDay) addSaturating(params.days, 1);
        addSaturating(params.total, std::max<int64_t>(amount, 0));
        params.time = now;
    }
    saveBigParams(params);

    const auto perDay = static_cast<float>(params.total / std::max<int64_t>(params.days, 1));
    const float limit = perDay * Server_QX_Config::sharedCfg()->payAddLimitRate;
    return static_cast<int64_t>(std::clamp(limit, -kLargestLimit, kLargestLimit));
}

std::optional<BigParams> Pay_QX_Helper::loadBigParams() {
    RecordScan scan(LocalData_QX_Helper::getBigParams());
    if (scan.atEnd()) return std::nullopt;
    return BigParams{scan.strtokToLongLong(), saturated<uint16_t>(scan.strtokToLongLong()), scan.strtokToLongLong()};
}

void Pay_QX_Helper::saveBigParams(const BigParams& params) {
    LocalData_QX_Helper::setBigParams(joinRecord(params.time, params.days, params.total));
}

void Pay_QX_Helper::loadBuyRecord() {
    if (!m_records.empty()) return;

    // Patched orders are saved before the list is read below, so this same pass loads them. The
    // patch is emptied only afterwards: if the app stops in between, they are saved again, which
    // adds no second entry.
    for (RecordScan patch(LocalData_QX_Helper::getPatchOrder()); !patch.atEnd();) SaveBuyRecord(scanOrder(patch));
    LocalData_QX_Helper::setPatchOrder("");

    for (RecordScan orders(LocalData_QX_Helper::getOrderNums()); !orders.atEnd();) {
        if (auto record = loadOrder(orders.strtokStr())) m_records.push_back(std::move(*record));
    }
}

// Null for an order found neither in memory nor in the store. The pointer stays valid when further
// records are appended, since a deque does not move its elements then; a vector could.
BuyRecordInfo* Pay_QX_Helper::FindPayRecord(const std::string& order) {
    const auto known = std::ranges::find(m_records, order, &BuyRecordInfo::order);
    if (known != m_records.end()) return &*known;

    const auto stored = loadOrder(order);
    return stored ? &m_records.emplace_back(*stored) : nullptr;
}

void Pay_QX_Helper::AddBuyRecord(const std::string& order, uint8_t kind, int coins, int value) {
    if (FindPayRecord(order)) return;
    m_records.push_back({order, kind, false, coins, value, static_cast<uint32_t>(Date_QX_Helper::GetSystemSecond())});
    SaveBuyRecord(m_records.back());
}

bool Pay_QX_Helper::OrderSuccess(const std::string& order) {
    BuyRecordInfo* record = FindPayRecord(order);
    // The exchange sets the flag and returns its old value, so a second confirmation gives false
    // and writes nothing.
    if (!record || std::exchange(record->success, true)) return false;
    SaveBuyRecord(*record);
    return true;
}

std::optional<BuyRecordInfo> Pay_QX_Helper::loadOrder(const std::string& order) {
    RecordScan scan(LocalData_QX_Helper::getOrder(order));
    if (scan.atEnd()) return std::nullopt;
    return scanOrder(scan);
}

void Pay_QX_Helper::SaveBuyRecord(const BuyRecordInfo& record) {
    const std::string list = LocalData_QX_Helper::getOrderNums();
    // Compared entry by entry, since a plain text search would find 12 inside 123. The list is
    // written before the record: an entry whose record never followed is skipped by loadBuyRecord.
    if (std::ranges::count(splitText(list, "|"), record.order) == 0) {
        LocalData_QX_Helper::setOrderNums(list + record.order + '|');
    }
    LocalData_QX_Helper::setOrder(
        record.order, joinRecord(record.order, record.kind, record.success, record.coins, record.value, record.time));
}

void Pay_QX_Helper::AddOrderData(const std::string& order, const std::string& text) {
    LocalData_QX_Helper::setOrderData(order, text);
}

std::string Pay_QX_Helper::GetOrderData(const std::string& order) {
    return LocalData_QX_Helper::getOrderData(order);
}

std::vector<PayScoreRecord> Pay_QX_Helper::LoadPayScoreRecord(bool clear) {
    std::vector<PayScoreRecord> records;
    for (RecordScan scan(LocalData_QX_Helper::getPaySuccessScore()); !scan.atEnd();) {
        records.push_back({scan.strtokStr()});
        for (int64_t& value : records.back().values) value = scan.strtokToLongLong();
    }
    // From here on the returned vector is the only copy.
    if (clear) SavePayScoreRecord({});
    return records;
}

void Pay_QX_Helper::SavePayScoreRecord(const std::vector<PayScoreRecord>& records) {
    std::string text;
    for (const auto& [order, values] : records) text += joinRecord(order, values[0], values[1], values[2], values[3]) + '|';
    LocalData_QX_Helper::setPaySuccessScore(text);
}

// Rewrites the whole text for one record, and does not check whether the order is already in it.
void Pay_QX_Helper::AddAndSavePaySuccess(const PayScoreRecord& record) {
    auto records = LoadPayScoreRecord(false);
    records.push_back(record);
    SavePayScoreRecord(records);
}
