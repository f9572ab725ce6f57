// The purchase records, and the reports to the order and pay-statistics services.
// Every purchase leaves a record; one whose success never reached the game is credited when the order service confirms
// it, and an open one lives until then. Both generations of the file hold the latest records and a check of them, so
// that damage of one neither loses an open record nor revives a settled one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/net/WebclientCallback.h"
#include "model/save/SavedModel.h"

struct PayRecord {
    // Unknown: the state on disk could not be read. Such a record is asked about like an open one, and a paid answer
    // credits it unless the purse lists the order among its credits.
    enum State { kOpen = 0, kCredited = 1, kUnknown = 2 };

    std::string strPayOrderNum;  // The host's order text.
    std::string strPaySignNum;   // The pay-point code.
    int iState = kOpen;
    int iCount = 0;  // The order service's answers that this record has lived through; it never ends an open one.
    // The questions to the order service that named it. A question names the records asked about the fewest times
    // first, so that every one of them is asked about in turn however many stay open.
    int iAsked = 0;

    bool isOpen() const { return iState == kOpen; }
    // Whether the order service is asked about it.
    bool isAsked() const { return iState != kCredited; }
    void describe(SaveFields& f);
};

class IDFA_QX_Helper : public SavedModel, public WebclientCallback, public CLobbyData_QX_Sink {
public:
    static IDFA_QX_Helper* share();
    IDFA_QX_Helper();

    // False, with no record kept, when the record cannot be saved or has no room: the purchase must not go ahead.
    bool QX_AddPayRecord(const std::string& order, const std::string& code);
    // The same, with the record's synced commit handed to the writer's thread so that the frame does not wait for the
    // disk: false at once when it has no room; else `recorded` is told at the end of the next frame whether it reached
    // the disk, and one that did not is taken out again, so that the commit held for the next ones does not carry it.
    bool addPayRecordThen(const std::string& order, const std::string& code,
                          std::function<void(bool recorded)> recorded);
    // Whether the records have room for one more. A purchase turned down stays open for good and an open record is
    // never dropped, so the records are bounded by refusing a purchase, well before their file could not be read.
    bool hasRoomFor(const std::string& order, const std::string& code) const;
    const std::vector<PayRecord>& payRecords() const { return m_vecPayRecord; }

    // Empty texts when there is no record.
    PayRecord GetLastPayRecord() const;

    // What the order buys, from its newest open record; `handled` when none is open any more.
    // False, with the outputs untouched, for an unknown order.
    bool QX_GetPayValue(const std::string& order, int& kind, int& price, int& coins, bool& handled) const;

    // Marks the newest open record of the order as credited; false when none is open.
    bool QX_SetPayRecord(const std::string& order);

    // Credits the order and settles its newest open record in one synced commit, which lands on the writer's thread:
    // `landed` is told at the end of the next frame whether it reached the disk, and only then may the purchase be
    // shown done. A commit that fails is held and carried by the next ones, so that the credit and the settlement
    // reach the disk together or not at all: a run that ends first has the order credited at the next start, and
    // this run has it settled. The record is settled at once, so that an answer repeated meanwhile credits nothing.
    void settleCredited(const std::string& order, const std::function<void()>& credit,
                        std::function<void(bool landed)> landed);

    // Whether any record is open or of an unknown state.
    bool QX_IsNeedRecord() const;

    // Asks the order service which of the open orders were paid. Its answer is followed by "ReissueFinish".
    void QX_SendPayRecord();

    void QX_statisticAveragePay();
    void QX_statisticTruePlay(int milestone);
    void statisticUserInfo();
    void writelog(const std::string& text);

    // Whether no milestone, or no snapshot of the holdings, has been reported today.
    bool QX_CheckSendTruePlayTime() const;
    void QX_SetSendTruePlayTime();
    bool CheckSendUserInfoTime() const;
    void SetSendUserInfoTime();

    // The body of the last report before the latest answer, as it is kept in "IDFA.json".
    static std::string storedLastReport();

    int averagePay() const { return m_iAveragePay; }

    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    enum RequestId { kAveragePay = 3, kLogLine = 5, kReconcile = 6, kHoldings = 7, kFirstMilestone = 10 };

    void describe(SaveFields& f) override;

    bool saveToDisk();
    void recoverRecords();
    void dropSettledRecords();
    void settleUnknown(const std::string& order);
    void onPaidOrders(const std::string& list);
    // `bookedPrice` is what the service booked the order at, negative when its answer does not say; `bookedCode` the
    // offer it was booked as, empty when it does not say.
    void credit(const std::string& order, int bookedPrice, std::string_view bookedCode);

    void postReport(const std::string& url, int requestId, const Json::Value& report);
    void onReportAccepted(int requestId);

    std::vector<PayRecord> m_vecPayRecord;  // Oldest first.
    std::string m_lastReport;
    int m_iAveragePay = 0;
    int64_t m_lSendTruePlayTime = 0;
    bool m_bSendTruePlay = false;  // False only while the latest milestone report is the first of its day.
    int64_t m_lSendUserInfoTime = 0;
};
