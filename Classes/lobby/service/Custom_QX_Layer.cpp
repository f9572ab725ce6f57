/*
 * Builds the customer service dialog and decides which contacts it offers. Opening it wires the
 * buttons, reads the device identifier and then lets the server configuration choose between the
 * phone and identifier with online service, or online service alone. The button for the pay log
 * starts out greyed; a long hold brings it up, and each use greys it again until a timer restores
 * it.
 */
#include "lobby/service/Custom_QX_Layer.h"

#include "engine/Engine.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/settings/Settings.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/Log_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "store/orders/IDFA_QX_Helper.h"

using namespace engine;

namespace {

constexpr std::string_view kPayLog = "paylog.txt";
constexpr int kStatisticOnlineService = 1503;

constexpr float kPhoneY = 295;
constexpr float kPhoneHintY = 265;
constexpr int kPhoneHintFontSize = 20;
constexpr int kPhoneHintZOrder = 100;
constexpr float kDeviceIdY = 205;
constexpr float kOnlineServiceRise = 30;
constexpr Color kSpent{100, 100, 100};

void toast(int stringId) {
    Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(stringId));
}

void moveToHeight(Node* node, float y) {
    node->setPosition({node->position().x, y});
}

// Greyed and deaf, or back to itself.
void setSpent(Widget* button, bool spent) {
    button->setColor(spent ? kSpent : kWhite);
    button->setTouchable(!spent);
}

}  // namespace

void Custom_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_CustomService.json")) return;
    // The tap handlers refer to the settings object itself and read it when tapped, so that object
    // must outlive the dialog.
    const Settings& settings = Settings::get();
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Mail", [this, &settings] { copy(settings.serviceMail); });
    onTap("Btn_WX", [this, &settings] { copy(settings.serviceWeChat); });
    onTap("Btn_QQ", [this, &settings] { copy(settings.serviceQQ); });
    onTap("Btn_Tel", [this, &settings] { copy(settings.servicePhone); });
    // The identifier is filled in further down; the handler reads the member at the tap, so the
    // order does no harm.
    onTap("Btn_ID", [this] { copy(m_deviceId); });
    onTap("Btn_OnlineCustomer", [this] {
        JniSink::share()->OnlineCustomer({this, &Custom_QX_Layer::QX_OnlineCustomerCallback}, "");
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticOnlineService);
    });
    onTap("Btn_SendError", [this] { sendError(); });
    setText("Btn_Tel", settings.servicePhone);
    QX_display(true);

    m_deviceId = JniSink::getIDFA();
    setText("Label_ID", "ID：" + m_deviceId);
    QX_ShowCustom();
}

void Custom_QX_Layer::onExit() {
    // The online service was handed a callback bound to this dialog, so the bridge is told that
    // the dialog is going.
    JniSink::share()->destoryJniRes(this);
    DialogBase::onExit();
}

// WeChat, QQ and mail are hidden in either case. With bRaffle set, the phone, its hint and the
// identifier stay, moved to fixed heights; without it they are hidden as well.
void Custom_QX_Layer::QX_ShowCustom() {
    for (const std::string_view name : {"Btn_WX", "Btn_QQ", "Btn_Mail"}) show(name, false);

    Widget* phone = widget("Btn_Tel");
    moveToHeight(phone, kPhoneY);
    auto* hint =
        root()->addAt(Label::create(FileString::getStringByID(StringId::kServicePhone), "note", kPhoneHintFontSize),
                      {phone->position().x, kPhoneHintY}, kPhoneHintZOrder);
    hint->setName("Label_TelHint");
    moveToHeight(widget("Btn_ID"), kDeviceIdY);
    moveToHeight(widget("Label_ID"), kDeviceIdY);

    if (!Server_QX_Config::sharedCfg()->bRaffle) {
        for (const std::string_view name : {"Btn_WX", "Btn_QQ", "Btn_Tel", "Btn_Mail", "Btn_ID", "Label_ID"}) {
            show(name, false);
        }
        hint->setVisible(false);
    }
    widget("Btn_OnlineCustomer")->setShown(true);
    widget("Btn_OnlineCustomer")->setTouchable(true);
    setSpent(widget("Btn_SendError"), true);
}

// Once: a second hold finds the button shown and moves nothing.
void Custom_QX_Layer::QX_updateShowCustomBtn() {
    Widget* sendError = widget("Btn_SendError");
    if (sendError->isVisible()) return;
    Widget* online = widget("Btn_OnlineCustomer");
    // The move is relative, so running it twice would lift the button by 60 instead of 30; the
    // visibility test above prevents that.
    moveToHeight(online, online->position().y + kOnlineServiceRise);
    sendError->setShown(true);
    setSpent(sendError, false);
}

// Runs from the timer that sendError starts, and gives the button back after its rest.
void Custom_QX_Layer::QX_updateSendErrorBtn() {
    setSpent(widget("Btn_SendError"), false);
}

void Custom_QX_Layer::copy(const std::string& text) {
    JniSink::CopyText(text);
    toast(StringId::kCopied);
}

void Custom_QX_Layer::sendError() {
    const std::string log = Log_QX_Helper::ReadInfoLog(std::string(kPayLog));
    if (!log.empty()) IDFA_QX_Helper::share()->writelog(log);
    // An empty log is not sent, and the player is told so; the button rests for its ten seconds in
    // both cases.
    toast(log.empty() ? StringId::kNoLog : StringId::kLogSent);
    setSpent(widget("Btn_SendError"), true);
    scheduleOnce(&Custom_QX_Layer::QX_updateSendErrorBtn, kSendErrorRestSeconds);
}

void Custom_QX_Layer::QX_OnlineCustomerCallback(int, const std::string&) {}
