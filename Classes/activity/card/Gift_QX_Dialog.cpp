#include "activity/card/Gift_QX_Dialog.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "activity/card/CardReply.h"
#include "engine/actions/Actions.h"
#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/widgets/TextField.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/TouchPriority.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;
using FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr char kGiftPath[] = "/servlet/GifiCardServlet";
constexpr char kRestorePath[] = "/servlet/GifiCardFileServlet";
constexpr char kRestoreMark[] = "HY";
constexpr int kWaitSeconds = 10;
constexpr Point kKeyboardRise{0, 200};
constexpr float kMoveSeconds = 0.2f;
constexpr int kStatisticGiftCard = 1104;

void toast(std::string_view text) {
    Pop_QX_Dialog::QX_createSimpleMsg(text);
}

// Shows the service's refusal; false when there is none.
bool showRefusal(const Json::Value& reply) {
    switch (CardReply::refusalOf(reply)) {
        case CardReply::Refusal::Invalid: toast("无效的卡号！"); return true;
        case CardReply::Refusal::Used: toast("该卡已被使用！"); return true;
        case CardReply::Refusal::None: return false;
    }
    return false;
}

// Applies those of the amounts, by grade from the first prop, that the card holds; false when it holds none.
template <class Amounts, class Apply>
bool applyEach(const Amounts& amounts, PropType first, Apply apply) {
    bool any = false;
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (!amounts[i]) continue;
        apply(static_cast<PropType>(first + i), *amounts[i]);
        any = true;
    }
    return any;
}

void setProp(PropType type, int count) {
    SkillPropHelper::share()->SetProp(type, count);
}

// The own balance becomes the restored one, by the whole difference.
void restoreCoins(int64_t coins) {
    Fishes_QX_ManageServer* server = Fishes_QX_ManageServer::share();
    if (!server->UpdateServerScore(coins - Fishes_QX_ManageServer::getRealScore())) return;
    GameScoreProxy::share()->updateScore(ownCoinsKind(), coins);
    // Only a celebration: the labels show the balance already.
    GameScoreProxy::share()->QX_flyScore(ownCoinsKind(), coins, false);
}

}  // namespace

Gift_QX_Dialog* Gift_QX_Dialog::create() {
    return make<Gift_QX_Dialog>();
}

void Gift_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_GifiDialog.json")) return;
    // The page's widgets rank with the hub's, as the newer; the rest of the screen belongs to the hub.
    setTouchPriority(TouchPriority::kScreen);
    if (auto* close = root()->find<Widget>("Btn_Close")) ui::onTap(close, [this] { destroy(); });
    onTap("Btn_Paste", [this] { paste(); });
    onTap("Btn_Receive", [this] { receive(); });
    root()->setTouchable(false);
    for (TextField* field : root()->childrenOfType<TextField>()) {
        field->setEventListener([this](TextField::Event event) {
            if (event == TextField::Event::Focused || event == TextField::Event::Unfocused) {
                touchTextFieldEvent(event == TextField::Event::Focused);
            }
        });
    }
}

void Gift_QX_Dialog::onExit() {
    DialogBase::onExit();
    unfocusFields();
    KTHttpClient::share()->AsyncGCGameLayerDestory(this);
}

bool Gift_QX_Dialog::touchBegan(const Touch&) {
    // Moving stops every action, the closing one too.
    if (isClosing()) return true;
    if (m_restKnown) moveTo(m_restPosition);
    unfocusFields();
    return true;
}

void Gift_QX_Dialog::touchTextFieldEvent(bool focused) {
    // Where the hub placed the page, which is known once it is on the screen.
    if (!m_restKnown) m_restPosition = position();
    m_restKnown = true;
    // Only a keyboard drawn over the screen would hide the field; a desktop's does not.
    moveTo(focused && Input::screenKeyboardShows() ? m_restPosition + kKeyboardRise : m_restPosition);
    if (!focused) unfocusFields();
}

void Gift_QX_Dialog::moveTo(Point position) {
    stopAllActions();
    runAction(act::moveTo(kMoveSeconds, position));
}

void Gift_QX_Dialog::unfocusFields() {
    for (TextField* field : root()->childrenOfType<TextField>()) field->unfocus();
}

void Gift_QX_Dialog::paste() {
    const std::string text = JniSink::paste();
    auto* field = root()->find<TextField>("TextField");
    if (field && !text.empty()) field->setText(text);
}

void Gift_QX_Dialog::receive() {
    const std::string code = widget<TextField>("TextField")->text();
    const bool restore = code.find(kRestoreMark) != std::string::npos;
    Json::Value body;
    body["code"] = code;
    body["imei"] = JniSink::getIDFA();
    std::string text = compactJson(body) + "\n";
    // The service counts the closing zero byte too.
    text.push_back('\0');
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().cardService + (restore ? kRestorePath : kGiftPath),
                                                  this, restore ? kRestoreRequest : kGiftRequest, text);
    LoadDialog::create(FileString::getStringByID(StringId::kPleaseWait), kWaitSeconds);
}

void Gift_QX_Dialog::QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int requestId, int error) {
    if (error != 0) {
        LoadDialog::removeLoadLayer();
        toast(FileString::getStringByID(StringId::kServiceFailed));
    } else if (requestId == kGiftRequest) {
        onGiftReply(data);
    } else if (requestId == kRestoreRequest) {
        onRestoreReply(data);
    }
}

void Gift_QX_Dialog::onGiftReply(const std::string& data) {
    const std::optional<Json::Value> reply = parseJson(data);
    if (reply && !showRefusal(*reply)) {
        if (const std::optional<GrantRecord> grant = CardReply::readGrant(*reply)) {
            QX_sendLobbyData(LobbyRequest::Grant, *grant, kOwnSeat);
        } else {
            toast(FileString::getStringByID(StringId::kServiceFailed));
        }
    }
    LoadDialog::removeLoadLayer();
}

void Gift_QX_Dialog::onRestoreReply(const std::string& data) {
    const std::optional<Json::Value> reply = parseJson(data);
    // The loading layer stays until its time is up.
    if (!reply) return;
    if (!showRefusal(*reply)) {
        if (const std::optional<CardReply::Restore> restore = CardReply::readRestore(*reply)) {
            applyRestore(*restore);
            toast(FileString::getStringByID(StringId::kCardRedeemed));
        } else {
            toast(FileString::getStringByID(StringId::kServiceFailed));
        }
    }
    LoadDialog::removeLoadLayer();
}

void Gift_QX_Dialog::applyRestore(const CardReply::Restore& restore) {
    if (restore.coins) restoreCoins(*restore.coins);
    if (restore.payMoney) {
        VipLevel_QX_Helper::share()->setPayMoney(*restore.payMoney);
        Fishes_QX_ManageServer::share()->QX_SetPayMoney(*restore.payMoney);
        postNotification("PayAddScore");
    }
    if (restore.medalScore) {
        MedalLevel_QX_Helper::share()->QX_SetMedalScore(*restore.medalScore);
        postNotification("onMedalLevelUp");
    }
    if (restore.rScore) Exchange_QX_Helper::share()->SetRScore(*restore.rScore);

    bool anySkill = false;
    for (size_t i = 0; i < restore.skills.size(); ++i) {
        if (!restore.skills[i]) continue;
        SkillPropHelper::share()->SetSkill(CardReply::kRestoredSkills[i], *restore.skills[i]);
        anySkill = true;
    }
    if (anySkill) Socket_QX_Sink::updateActiveFreeFlag();

    if (applyEach(restore.boxBombs, Prop_BoxBomb0, setProp)) postNotification("UpdateBoxBombCount");
    if (restore.seaLotteryTickets) setProp(Prop_SeaLottery, *restore.seaLotteryTickets);
    applyEach(restore.drills, Prop_Drill0, setProp);
    if (restore.lotteryTickets) {
        Raffle_QX_Helper::share()->QX_setLottery(*restore.lotteryTickets);
        Socket_QX_Sink::updateActiveFreeFlag();
    }
    applyEach(restore.submarines, Prop_Submarine0, setProp);
    Files::syncSaves();
}

bool Gift_QX_Dialog::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* grant = sub == LobbyReply::Grant ? data.as<GrantRecord>() : nullptr;
    if (!grant) return false;
    if (grant->coins >= 1) {
        flyOwnCoins(grant->coins);
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticGiftCard, grant->coins);
    }
    toast(FileString::getStringByID(StringId::kCardRedeemed));
    return true;
}
