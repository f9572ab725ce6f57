/*
 * Holds one purchase while the player chooses among the pay buttons, then hands it to the seller
 * and closes. Entering loads the layout, ties each button to a method code and shows a default
 * set; a Show method called afterwards replaces that set. The seller is held by a weak reference,
 * so it may close first.
 */
#include "store/pay/PayType_QX_Layer.h"

#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "store/pay/Pay_QX_Base.h"

namespace {

constexpr int kChooserZOrder = 2000;
constexpr int kChooserTouchPriority = -384;
constexpr int kMostYuanBySms = 29;
constexpr float kButtonPitch = 156;

}  // namespace

// Coins come first here, but the seller's pay takes kind, price, coins; all are ints, so a swap
// would still compile.
PayType_QX_Layer::PayType_QX_Layer(int coins, int kind, int price, int payType, Pay_QX_Base* seller)
    : m_coins(coins), m_kind(kind), m_price(price), m_payType(payType), m_seller(seller->payCallback()) {
    setTouchPriority(kChooserTouchPriority);
}

void PayType_QX_Layer::onEnter() {
    DialogBase::onEnter();
    setZOrder(kChooserZOrder);
    if (!QX_setJsonFile("Tidelorn_PayType.json")) return;
    setText("Label_Money", FileString::format(StringId::kPrice, m_price));

    const bool channelWeChat = Server_QX_Config::share()->QX_GetChannelCfg().bWeiXin != 0;
    const std::pair<std::string_view, int> methods[] = {
        {"Btn_WeiXin", channelWeChat ? PayMethod::WeChatOfChannel : PayMethod::WeChat},
        {"Btn_ZhiFuBao", PayMethod::Alipay},
        {"Btn_YinLian", PayMethod::UnionPay},
        {"Btn_DuanXin", PayMethod::Sms},
        {"Btn_OtherPay", PayMethod::Other}};
    for (const auto& [button, method] : methods) onTap(button, [this, method] { PayTypePay(method); });
    onTap("Btn_Close", [this] { destroy(); });
    observe("ScoreFlyFinish", [this] { destroy(); });

    offerOnly({"Btn_WeiXin", "Btn_YinLian", "Btn_DuanXin", "Btn_OtherPay"});
    QX_display(true);
}

void PayType_QX_Layer::ShowTuvanePayUI() {
    offerOnly({"Btn_WeiXin", "Btn_ZhiFuBao"});
}

void PayType_QX_Layer::ShowSorventPayUI() {
    offerOnly({"Btn_DuanXin", "Btn_OtherPay"});
}

void PayType_QX_Layer::ShowChongPayUI(int price) {
    // At 29 yuan the SMS button is still shown; at 30 it is not.
    if (price > kMostYuanBySms) return ShowTuvanePayUI();
    offerOnly({"Btn_WeiXin", "Btn_ZhiFuBao", "Btn_DuanXin"});
}

void PayType_QX_Layer::offerOnly(std::initializer_list<std::string_view> buttons) {
    for (auto* button : widget("Panel_Methods")->childrenOfType<engine::Widget>()) button->setShown(false);
    // Centres the row on 0: three buttons stand at -156, 0 and 156, two at -78 and 78.
    float x = -kButtonPitch * static_cast<float>(buttons.size() - 1) / 2;
    for (const std::string_view name : buttons) {
        show(name);
        widget(name)->setPositionX(x);
        x += kButtonPitch;
    }
}

void PayType_QX_Layer::PayTypePay(int method) {
    // False when the seller has gone or its pay refuses; the chooser closes either way. The old
    // load layer is removed before the new one is made, so that the removal cannot take the new
    // one.
    const bool asked = m_seller && m_seller->seller().pay(m_kind, m_price, m_coins, method, m_payType);
    LoadDialog::removeLoadLayer();
    // Only the host's answer takes this one away.
    if (asked && method == PayMethod::UnionPay) LoadDialog::create(FileString::getStringByID(StringId::kPleaseWait));
    destroy();
}
