#include "activity/card/Gift_QX_Dialog.h"

#include "activity/card/GiftCardClaim.h"
#include "engine/actions/Actions.h"
#include "engine/input/Input.h"
#include "engine/widgets/TextField.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/TouchPriority.h"
#include "lobby/prize/PrizeDisplay.h"
#include "server/protocol/LobbyRecords.h"
#include "server/protocol/MessageIds.h"

using namespace engine;

namespace {

constexpr int kWaitSeconds = 10;
constexpr Point kKeyboardRise{0, 200};
constexpr float kMoveSeconds = 0.2f;
constexpr int kStatisticGiftCard = 1104;
constexpr char kInvalidCard[] = "无效的卡号！";
constexpr char kUsedCard[] = "该卡已被使用！";

void toast(std::string_view text) {
    Pop_QX_Dialog::QX_createSimpleMsg(text);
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
    // A card whose answer never came goes first: the service may have used it already, and its answer names no code.
    GiftCardClaim* claim = GiftCardClaim::share();
    if (claim->isAsking()) return;
    const std::string code = claim->isOpen() ? claim->openCode() : widget<TextField>("TextField")->text();
    // Applied here already: the service would say so.
    if (claim->isRedeemed(code)) {
        toast(kUsedCard);
        return;
    }
    // The card is asked for only once the request is on disk, so that it is never used and lost; the answer comes to
    // the page if it is still open then. The button shows pressed from the tap until then; a request that cannot
    // reach the disk is a claim that could not be saved, and asks nothing.
    const WeakRef<Gift_QX_Dialog> page(this);
    const auto shown = [page]() -> Gift_QX_Dialog* { return page && page->isRunning() ? page.get() : nullptr; };
    auto* button = widget("Btn_Receive");
    button->setAvailable(false);
    claim->ask(code, shown, [shown, button = WeakRef<Widget>(button)](bool asked) {
        if (button) button->setAvailable(true);
        if (!asked) {
            toast(FileString::getStringByID(StringId::kClaimNotSaved));
        } else if (shown()) {
            LoadDialog::create(FileString::getStringByID(StringId::kPleaseWait), kWaitSeconds);
        }
    });
}

void Gift_QX_Dialog::QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int requestId, int error) {
    // Unanswered, the request stays open, and the next start asks again.
    if (error != 0) {
        LoadDialog::removeLoadLayer();
        toast(FileString::getStringByID(StringId::kServiceFailed));
        return;
    }
    // The server's reply to a gift tells it; a restore has none, and tells it once it has landed.
    switch (GiftCardClaim::share()->take(requestId, data,
                                         [] { toast(FileString::getStringByID(StringId::kCardRedeemed)); })) {
        case GiftCardClaim::Outcome::Redeemed: break;
        case GiftCardClaim::Outcome::Invalid: toast(kInvalidCard); break;
        case GiftCardClaim::Outcome::Used: toast(kUsedCard); break;
        case GiftCardClaim::Outcome::Malformed: toast(FileString::getStringByID(StringId::kServiceFailed)); break;
        // A restore's loading layer stays until its time is up.
        case GiftCardClaim::Outcome::Unreadable:
            if (requestId == kRestoreRequest) return;
            break;
    }
    LoadDialog::removeLoadLayer();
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
