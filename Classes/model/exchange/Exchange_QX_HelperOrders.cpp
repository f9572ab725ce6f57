// The prizes, and ordering them from the order service.
#include "engine/storage/Files.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/settings/Settings.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using engine::Files;

namespace {

constexpr size_t kOrderIdLength = 15;
constexpr int kQueryRequest = 100;  // An order's request id is its prize's id.
constexpr int kStatisticExchange = 1501;

std::string queryValue(std::string text) {
    std::erase(text, ' ');
    return KTHttpClient::percentEncode(text);
}

void ask(const std::string& query, WebclientCallback* receiver, int requestId) {
    const std::string url = Settings::get().orderService + "/vomupay/servlet/ExchangeQXQXServlet?" + query;
    KTHttpClient::share()->AsyncGetWebsiteContent(url, receiver, requestId);
}

const ExchangeRecord* firstIn(const std::vector<ExchangeRecord>& records, ExchangeState state) {
    const auto found = std::ranges::find(records, state, &ExchangeRecord::iState);
    return found == records.end() ? nullptr : &*found;
}

int priceOf(const ExchangeRecord& order) {
    return order.ExchangeType == ExchangeKind::Purchase ? Exchange_QX_Helper::g_ExchangePrize[order.iType].iRScore : 0;
}

}  // namespace

const std::array<ExchangePrizeInfo, 8> Exchange_QX_Helper::g_ExchangePrize{{
    {0, "20元话费", 3000, 30, true, false},
    {1, "50元话费", 4500, 45},
    {2, "虎鲸玩偶", 6000, 60, false, true},
    {3, "100元话费", 9000, 90},
    {4, "蓝牙耳机", 28000, 280},
    {5, "智能手表", 80000, 800},
    {6, "平板电脑", 240000, 2400},
    {7, "智能手机", 240000, 2400},
}};

const std::array<ExchangePrizeInfo, 4> Exchange_QX_Helper::g_ExchangeScorePrize{{
    {0, "钢铁狂鲨", 3000, 30, true, false},
    {1, "幽灵海盗", 4500, 45},
    {2, "烈焰凤凰", 6000, 60},
    {3, "黄金神龙", 9000, 90},
}};

void ExchangeRecord::describe(SaveFields& f) {
    f("strTime", strTime);
    f("strTel", strTel);
    f("iType", iType, {0, std::ssize(Exchange_QX_Helper::g_ExchangePrize) - 1});
    f("strNum", strNum);
    f("iState", iState, {0, static_cast<int>(ExchangeState::Created)});
    f("ExchangeType", ExchangeType, {0, static_cast<int>(ExchangeKind::OtherPrize)});
}

const ExchangePrizeInfo& Exchange_QX_Helper::getExchangePrize(int prizeId) {
    return offersCannonsOnly() ? rowOrFirst(g_ExchangeScorePrize, prizeId) : rowOrFirst(g_ExchangePrize, prizeId);
}

std::string Exchange_QX_Helper::getOrderID() {
    return drawText(kOrderIdLength, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

std::string Exchange_QX_Helper::getRecordTime() {
    const LocalTime today = LocalTime::of(Date_QX_Helper::GetSystemSecond());
    return formatText("%d-%02d-%02d", today.year, today.month, today.day);
}

ExchangeRecord* Exchange_QX_Helper::getRecordByOrderID(std::string_view orderId) {
    const auto found = std::ranges::find(m_records, orderId, &ExchangeRecord::strNum);
    return found == m_records.end() ? nullptr : &*found;
}

ExchangeRecord Exchange_QX_Helper::newRecord(int prizeId, const std::string& phone, ExchangeState state) const {
    return {getRecordTime(), prizeId, getOrderID(), state, phone, m_iExchangeType};
}

bool Exchange_QX_Helper::canPayFor(const ExchangeRecord& order) const {
    return order.ExchangeType != ExchangeKind::Purchase || getRScore() >= priceOf(order);
}

bool Exchange_QX_Helper::exchange(int prizeId, const std::string& phone, std::function<void(bool landed)> settled) {
    if (!hasRow(g_ExchangePrize, prizeId)) return false;
    const ExchangeRecord order = newRecord(prizeId, phone, ExchangeState::Created);
    if (!canPayFor(order)) return false;

    // On disk before it is sent: the service may book it at once, and a game that dies before the record's commit
    // would never take its R-score. The record lands synced on the writer's thread and the order goes at the end of
    // the next frame; meanwhile the unsent record keeps a second order from being placed. A record that cannot be
    // saved is no order.
    m_records.push_back(order);
    engine::SaveTogether synced(true);
    save();
    m_placing = true;
    synced.commitThen([this, order, settled = std::move(settled)](bool landed) {
        m_placing = false;
        if (settled) settled(landed);
        if (!landed) {
            std::erase_if(m_records, [&order](const ExchangeRecord& record) { return record.strNum == order.strNum; });
            save();
            Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kClaimNotSaved));
            return;
        }
        if (order.ExchangeType != ExchangeKind::Purchase) postNotification("GetPrizeSuccess");
        sendOrder(order);
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticExchange, g_ExchangePrize[order.iType].iRScore);
    });
    return true;
}

bool Exchange_QX_Helper::exchangeGoogle(int cannon, std::function<void(bool landed)> settled) {
    if (!hasRow(g_ExchangeScorePrize, cannon)) return false;
    const ExchangePrizeInfo& prize = g_ExchangeScorePrize[cannon];
    // The R-score, the pay money and the cannon land together, synced on the writer's thread, and the cannon shows as
    // the player's once they are on the disk, at the end of the next frame; no other order is placed meanwhile.
    engine::SaveTogether exchanged(true);
    if (getRScore() < prize.iRScore || !subRScore(prize.iRScore)) return false;

    m_records.push_back(newRecord(cannon, {}, ExchangeState::Completed));
    subPayMoney(prize.iMoney);
    VipLevel_QX_Helper::share()->getNewGun(VipLevel_QX_Helper::kFirstExchangeCannon + cannon);
    m_placing = true;
    landThenShow(
        exchanged, [] { postNotification("ExchangeSuccess"); },
        [this, settled = std::move(settled)](bool landed) {
            m_placing = false;
            if (settled) settled(landed);
        });
    return true;
}

bool Exchange_QX_Helper::isNoSend() const {
    return firstIn(m_records, ExchangeState::Created) != nullptr;
}

bool Exchange_QX_Helper::sendExchange() {
    const ExchangeRecord* order = firstIn(m_records, ExchangeState::Created);
    if (!order) return true;
    if (!canPayFor(*order)) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kNotEnoughRScore));
        return false;
    }
    sendOrder(*order);
    return true;
}

bool Exchange_QX_Helper::mayDelete(const ExchangeRecord& order) const {
    return order.iState == ExchangeState::Created && m_refused.contains(order.strNum);
}

void Exchange_QX_Helper::deleteUnsentOrder() {
    const auto order = std::ranges::find(m_records, ExchangeState::Created, &ExchangeRecord::iState);
    if (order == m_records.end() || !mayDelete(*order)) return;
    m_refused.erase(order->strNum);
    m_records.erase(order);
    save();
}

std::string Exchange_QX_Helper::orderQuery(const ExchangeRecord& order) const {
    return formatText("orderid=%s&openid=%s&prizeid=%d&channelid=%d&constel=%s&Rscore=%d&Rmoney=%d&exchangetype=%d",
                      queryValue(order.strNum), queryValue(JniSink::getIDFA()), order.iType,
                      FileString::getChannelByFile(), queryValue(order.strTel), getRScore(), m_iPayMoney,
                      order.ExchangeType);
}

void Exchange_QX_Helper::sendOrder(const ExchangeRecord& order) {
    ask(orderQuery(order), this, order.iType);
    LoadDialog::create(FileString::getStringByID(StringId::kPleaseWait));
}

// The order was committed before it was sent, and the service answers an order sent again as it answered it first:
// if it took the order while this game was gone, the price is taken now, once. It is asked about whatever the wallet
// holds now, as only the service knows whether it was booked.
void Exchange_QX_Helper::resumeUnsentOrder() {
    const ExchangeRecord* order = firstIn(m_records, ExchangeState::Created);
    if (order && !offersCannonsOnly()) ask(orderQuery(*order), this, kResumedOrderRequest);
}

void Exchange_QX_Helper::checkRecord() {
    const ExchangeRecord* order = firstIn(m_records, ExchangeState::Accepted);
    if (order && !offersCannonsOnly()) ask("type=queryorder&orderid=" + queryValue(order->strNum), this, kQueryRequest);
}

void Exchange_QX_Helper::QX_CallBackAsyncHttpRes(const std::string& data, const std::string& /*url*/, int requestId,
                                                 int error) {
    // At a start nobody waits: the order stays unsent until the player sends it, or the next start.
    if (requestId == kResumedOrderRequest) {
        if (error == 0) readFields(data, [this](SaveFields& reply) { onOrderReply(reply); });
        return;
    }
    LoadDialog::removeLoadLayer();
    // No service to be reached: the order stays unsent, and a record keeps its state.
    if (error != 0) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::format(StringId::kNetworkError, error));
        return;
    }
    const bool read = readFields(
        data, [&](SaveFields& reply) { requestId == kQueryRequest ? onQueryReply(reply) : onOrderReply(reply); });
    if (!read) Pop_QX_Dialog::QX_createSimpleMsg(FileString::format(StringId::kExchangeFailed, 0));
}

void Exchange_QX_Helper::onQueryReply(SaveFields& reply) {
    int status = 0;
    std::string orderId;
    reply("status", status);
    reply("orderid", orderId);
    if (status == 0) return;

    bool changed = false;
    for (ExchangeRecord& record : m_records) {
        if (record.strNum != orderId || record.iState == ExchangeState::Completed) continue;
        record.iState = ExchangeState::Completed;
        changed = true;
    }
    if (!changed) return;
    save();
    checkRecord();
}

void Exchange_QX_Helper::onOrderReply(SaveFields& reply) {
    std::string success;
    std::string orderId;
    reply("success", success);
    reply("orderid", orderId);
    ExchangeRecord* order = getRecordByOrderID(orderId);
    // Refused: the service holds no booking of it, and the player may drop it.
    if (order && success == "N" && order->iState == ExchangeState::Created) m_refused.insert(order->strNum);
    if (success != "Y") {
        const bool wonPrize = order && order->ExchangeType != ExchangeKind::Purchase;
        postNotification("ExchangeError", wonPrize ? Notification(1) : Notification());
        return;
    }

    // An order that was sent twice is answered twice, but paid for once.
    if (order && order->iState == ExchangeState::Created) {
        m_refused.erase(order->strNum);
        reply("ordertime", order->strTime);
        order->iState = ExchangeState::Accepted;
        if (order->ExchangeType == ExchangeKind::Purchase) {
            double money = m_iPayMoney;
            reply("money", money, {INT32_MIN, INT32_MAX});
            m_iPayMoney = static_cast<int32_t>(money);
            changeRScore(std::max<int64_t>(int64_t{getRScore()} - priceOf(*order), 0));
        }
        save();
    }
    postNotification("ExchangeSuccess");
}
