// The wallet of the R-score, which special kills and a shot-count task earn and which buys prizes from the order
// service or exchange cannons. It keeps the orders, and slows the drops of R-score as the wallet fills.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/net/WebclientCallback.h"
#include "model/save/SavedModel.h"
#include "model/score/Signature.h"

// What an order is: a purchase with R-score, or a prize won elsewhere, which costs nothing.
enum class ExchangeKind { Purchase, RankPrize, OtherPrize };

enum class ExchangeState { Accepted, Completed, Created };

struct ExchangeRecord {
    std::string strTime;
    int32_t iType = 0;   // The prize's id.
    std::string strNum;  // The order's id.
    ExchangeState iState = ExchangeState::Accepted;
    std::string strTel;
    ExchangeKind ExchangeType = ExchangeKind::Purchase;

    void describe(SaveFields& f);
};

struct ExchangePrizeInfo {
    int32_t iPrizeID = 0;
    std::string_view strTitle;
    int32_t iRScore = 0;
    int32_t iMoney = 0;
    bool bSelling = false;
    bool bRecommend = false;
};

class Exchange_QX_Helper : public SavedModel, public WebclientCallback {
public:
    static const std::array<ExchangePrizeInfo, 8> g_ExchangePrize;
    static const std::array<ExchangePrizeInfo, 4> g_ExchangeScorePrize;  // The cannons.

    static Exchange_QX_Helper* share();
    Exchange_QX_Helper();

    // The wallet. With a broken signature a change posts "SIGNERROR", does nothing and answers false.
    int getRScore() const { return m_rScore.value; }
    bool SetRScore(int score);
    bool addRScore(int score);
    bool subRScore(int score);
    void Sign_Score();
    bool CheckSign_RScore() const { return m_rScore.intact(); }
    std::string GetSignStr_Rscore() const { return m_rScore.currentSignature(); }

    int getPayMoney() const { return m_iPayMoney; }
    void addPayMoney(int money);
    void subPayMoney(int money);

    // These two neither sign nor save.
    void setRScore(int score) { m_rScore.value = score; }
    void setPayMoney(int money) { m_iPayMoney = money; }

    bool CheckFirstGet() const { return m_bFirstGetRB; }
    void SetFirstGet(bool first);

    // Some distribution channels offer only the cannons.
    static bool offersCannonsOnly();

    // The row of the table on offer; its first for an unknown id.
    static const ExchangePrizeInfo& getExchangePrize(int prizeId);
    bool checkExchange(int prizeId) const { return getRScore() >= getExchangePrize(prizeId).iRScore; }

    ExchangeKind GetExchangeType() const { return m_iExchangeType; }
    void SetExchangeType(ExchangeKind kind) { m_iExchangeType = kind; }

    // Places an order; false when it is refused. Its record lands on the disk first, on the writer's thread, and the
    // order is sent at the end of the next frame; one whose record cannot land is dropped and sends nothing. The price
    // is taken once the service accepts it. "ExchangeSuccess" or "ExchangeError" tells how it went. `settled`, if any,
    // is told at the end of the next frame whether the record landed (what waits for it, such as a button held).
    bool exchange(int prizeId, const std::string& phone, std::function<void(bool landed)> settled = {});

    // Buys cannon 0 to 3 on the spot; "ExchangeSuccess" tells a frame later, once it is on the disk, and `settled`
    // as for an order.
    bool exchangeGoogle(int cannon, std::function<void(bool landed)> settled = {});

    // Whether an order has not been accepted yet, and sending the first such order again, or dropping it. An order
    // that was sent may have been booked by the service: it may be dropped only once the service refused it.
    bool isNoSend() const;
    bool sendExchange();
    bool mayDelete(const ExchangeRecord& order) const;
    void deleteUnsentOrder();
    // An order or a cannon placed a moment ago whose record is still on its way to the disk.
    bool isPlacing() const { return m_placing; }
    // At a start: sends the unsent order again, quietly, under this request id.
    static constexpr int kResumedOrderRequest = 101;
    void resumeUnsentOrder();

    // Asks the service whether the accepted orders are completed.
    void checkRecord();

    const std::vector<ExchangeRecord>& records() const { return m_records; }  // Oldest first.
    ExchangeRecord* getRecordByOrderID(std::string_view orderId);
    static std::string getOrderID();
    static std::string getRecordTime();

    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

    // Above 0 when this much R-score may drop.
    float getRate(int amount) const;

    // The R-score that a torpedo (kind 0) or submarine (kind 1) of grade `tier` turns up; often 0.
    int getPrizeRCount(int kind, int tier) const;

    // The shot-count task: ten steps that each pay R-score for a number of shots.
    void addBullet(int shots);
    void getTaskInfo(int& shots, int& target, int& reward) const;
    int getDoneTaskPrizeCount() const;
    bool getIsOpenTask() const { return m_bIsOpenTask; }
    void setIsOpenTask(bool open);
    void load1();
    void save1();

private:
    void describe(SaveFields& f) override;
    void describeTask(SaveFields& f);
    bool changeRScore(int64_t score);

    bool canPayFor(const ExchangeRecord& order) const;
    ExchangeRecord newRecord(int prizeId, const std::string& phone, ExchangeState state) const;
    std::string orderQuery(const ExchangeRecord& order) const;
    void sendOrder(const ExchangeRecord& order);
    void onOrderReply(SaveFields& reply);
    void onQueryReply(SaveFields& reply);

    float getRate1(int64_t total) const;
    float getRate2(int64_t total) const;

    int32_t m_iPayMoney = 0;
    SignedNumber m_rScore;
    std::vector<ExchangeRecord> m_records;
    bool m_placing = false;  // An order's or a cannon's record is landing; told at the end of the next frame.
    bool m_bFirstGetRB = true;
    ExchangeKind m_iExchangeType = ExchangeKind::Purchase;
    int32_t m_iTaskID = 0;
    int32_t m_iBulletCount = 0;
    bool m_bIsOpenTask = false;
    std::set<std::string> m_refused;  // The unaccepted orders that the service refused in this run.
};
