#include "store/pay/Pay_QX_Base.h"

#include <algorithm>

#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "server/prizes/GoodsKind.h"
#include "server/protocol/LobbyRecords.h"
#include "server/protocol/MessageIds.h"
#include "store/orders/IDFA_QX_Helper.h"
#include "store/pay/PayType_QX_Layer.h"

namespace {

constexpr std::array kWalletChannels{750, 751};
constexpr int kTopUpChannel = 8;
constexpr int kSlowChannel = 116;
constexpr int kSlowChannelWaitSeconds = 300;
constexpr int kLongAnswerChannel = 3;  // Its host adds fields of its own after the order text.

constexpr int kFenPerYuan = 100;
constexpr std::string_view kTryAnotherMethod = "1";

}  // namespace

void Pay_QX_BaseCallback::QX_payCallback(int code, const std::string& text) {
    m_seller.QX_payCallback(code, text);
}

void Pay_QX_Base::QX_pay_unify(int kind, int price, int coins, int method, int payType) {
    const int channel = FileString::getChannelByFile();
    if (std::ranges::count(kWalletChannels, channel) != 0) {
        openDialog<PayType_QX_Layer>(coins, kind, price, payType, this)->ShowTuvanePayUI();
    } else if (channel == kTopUpChannel) {
        openDialog<PayType_QX_Layer>(coins, kind, price, payType, this)->ShowChongPayUI(price);
    } else {
        if (channel == kSlowChannel) LoadDialog::create("等待充值数据，请勿关闭游戏！", kSlowChannelWaitSeconds);
        pay(kind, price, coins, method, payType);
    }
}

bool Pay_QX_Base::pay(int kind, int price, int coins, int method, int payType) {
    if (m_creditsLanding > 0 || m_recordLanding) return false;
    m_lPayKind = kind;
    m_lPayPrice = price;
    m_lPayScore = coins;
    m_lPayMethod = method;
    m_iPayType = payType;

    std::string order = JniSink::getOffset();
    if (order.empty()) order = "offset_0";
    const std::string parameters = formatText("%d,%d,%d,%d,%d,%s,%s", kind, int64_t{price} * kFenPerYuan, coins, method,
                                              payType, order, PanStatistics_QX_Helper::share()->getPayEntrance());
    // The order's record lands on the writer's thread before the host is asked; meanwhile the seller takes no other
    // purchase. A seller that has closed by then has nothing sent.
    const auto told = [seller = engine::WeakRef<Pay_QX_BaseCallback>(&m_payCallback), order](JniSink::PayRequest sent) {
        if (!seller) return;
        Pay_QX_Base& base = seller->seller();
        base.m_recordLanding = false;
        if (sent == JniSink::PayRequest::Sent) return;
        std::erase(base.m_orders, order);
        base.refuse(sent);
    };
    const auto request =
        JniSink::share()->SkyPayMoney({&m_payCallback, &Pay_QX_BaseCallback::QX_payCallback}, parameters, told);
    if (request != JniSink::PayRequest::Recording) {
        refuse(request);
        return false;
    }
    m_recordLanding = true;
    m_orders.push_back(std::move(order));
    return true;
}

void Pay_QX_Base::refuse(JniSink::PayRequest request) {
    using enum JniSink::PayRequest;
    Pop_QX_Dialog::QX_createSimpleMsg(request == NotRecorded ? FileString::getStringByID(StringId::kPurchaseNotRecorded)
                                      : request == NoRoom    ? FileString::getStringByID(StringId::kPurchaseRecordsFull)
                                                             : std::string("该商品暂时无法购买"));
    fail({});
}

void Pay_QX_Base::QX_payCallback(int code, const std::string& text) {
    if (code == HostResult::kPayMessage) {
        Pop_QX_Dialog::QX_createSimpleMsg(text);
    } else if (code == HostResult::kPayFailed) {
        countAnswer();
        fail(text);
    } else if (code == HostResult::kPaySucceeded) {
        LoadDialog::removeLoadLayer();
        onPaid(FileString::getChannelByFile() == kLongAnswerChannel ? text.substr(0, text.find(',')) : text);
    }
}

void Pay_QX_Base::onPaid(std::string order) {
    IDFA_QX_Helper* records = IDFA_QX_Helper::share();
    if (order.empty()) order = records->GetLastPayRecord().strPayOrderNum;

    int kind = 0, price = 0, coins = 0;
    bool handled = false;
    // An answer that names no order of ours settles none of those still waiting.
    if (!records->QX_GetPayValue(order, kind, price, coins, handled)) return fail(order);
    // Every waiting seller hears every answer, also a repeated one, and that is not the one it waits for.
    if (handled || std::ranges::count(m_orders, order) == 0) return;

    countAnswer();
    m_lPayKind = kind;
    m_lPayPrice = price;
    m_lPayScore = coins;
    credit(order);
}

void Pay_QX_Base::credit(const std::string& order) {
    const PaySuccessRecord paid{
        .kind = static_cast<uint8_t>(m_lPayKind), .price = m_lPayPrice, .coins = m_lPayScore, .payType = m_iPayType};
    // The credit and the record's settlement reach the disk together, synced on the writer's thread: the purchase is
    // shown done in the next frame, once it has landed, and a credit lost with a full disk, a kill or a power cut is
    // made again from the open record. The seller may have closed by then; the player is told all the same.
    ++m_creditsLanding;
    IDFA_QX_Helper::share()->settleCredited(
        order, [&] { QX_sendLobbyData(LobbyRequest::PaySuccess, paid, g_GlobalUnits.m_ownSeat); },
        [seller = engine::WeakRef<Pay_QX_BaseCallback>(&m_payCallback), order, paid](bool landed) {
            if (seller) {
                --seller->seller().m_creditsLanding;
                seller->seller().QX_paySuccess(order);
            }
            if (paid.price > 0 && paid.kind != GoodsKind::SkillPacks) {
                GameScoreProxy::share()->QX_flyScore(emType::Coins, paid.coins, true, seller.get(), [seller] {
                    if (seller) seller->seller().QX_scoreFlyFinish();
                });
            }
            Pop_QX_Dialog::QX_createSimpleMsg(
                FileString::getStringByID(landed ? StringId::kPaySucceeded : StringId::kPurchaseNotSaved));
            if (Match_New_QX_Helper::share()->getRoom() == 0) Socket_QX_Sink::updateActiveFreeFlag();
        });
}

void Pay_QX_Base::fail(const std::string& reason) {
    QX_payError(reason);
    LoadDialog::removeLoadLayer();
}

void Pay_QX_Base::countAnswer() {
    if (++m_answers < m_orders.size()) return;
    m_orders.clear();
    m_answers = 0;
    JniSink::share()->destoryJniRes(&m_payCallback);
}

void Pay_QX_Base::QX_scoreFlyFinish() {
    postNotification("ScoreFlyFinish");
}

void Pay_QX_Base::retryWithChooser(const std::string& reason) {
    if (reason == kTryAnotherMethod)
        openDialog<PayType_QX_Layer>(m_lPayScore, m_lPayKind, m_lPayPrice, m_iPayType, this);
}
