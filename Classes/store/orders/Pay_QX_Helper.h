// Order records, the quick-pay index and a daily counter, kept among the user defaults.
// The purchase flow has its own records in IDFA_QX_Helper.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct BuyRecordInfo {
    std::string order;
    uint8_t kind = 0;
    bool success = false;
    int32_t coins = 0;
    int32_t value = 0;
    uint32_t time = 0;
};

struct PayScoreRecord {
    std::string order;
    std::array<int64_t, 4> values{};
};

struct BigParams {
    int64_t time = 0;  // Of the last update.
    uint16_t days = 0;
    int64_t total = 0;
};

class Pay_QX_Helper {
public:
    static Pay_QX_Helper* share();

    // The quick-pay offer to show. The first call works it out from the first sizeable confirmed order.
    uint16_t GetQuickIndex();
    void CancelQuickPay();  // Every third cancellation lowers the index.
    void UseQuickPay();

    // Counts the amount and today, and returns the average of a day times the configured "PayAddLimitRate".
    // Without an amount, the result is 0 except on a new day.
    int64_t checkAndAddActive(int64_t amount);
    static std::optional<BigParams> loadBigParams();
    static void saveBigParams(const BigParams& params);

    void loadBuyRecord();
    BuyRecordInfo* FindPayRecord(const std::string& order);
    void AddBuyRecord(const std::string& order, uint8_t kind, int coins, int value);
    bool OrderSuccess(const std::string& order);  // True only the first time.
    static std::optional<BuyRecordInfo> loadOrder(const std::string& order);
    static void SaveBuyRecord(const BuyRecordInfo& record);

    static void AddOrderData(const std::string& order, const std::string& text);
    static std::string GetOrderData(const std::string& order);

    static std::vector<PayScoreRecord> LoadPayScoreRecord(bool clear);
    static void SavePayScoreRecord(const std::vector<PayScoreRecord>& records);
    static void AddAndSavePaySuccess(const PayScoreRecord& record);

private:
    static constexpr uint8_t kNotWorkedOut = 255;

    void GetUserQuickPay();
    void SaveUserQuickPay() const;

    std::deque<BuyRecordInfo> m_records;
    uint8_t m_firstUse = kNotWorkedOut;
    uint16_t m_quickIndex = 0;
    uint16_t m_cancelCount = 0;
};
