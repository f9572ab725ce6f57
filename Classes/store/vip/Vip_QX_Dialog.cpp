/*
 * Shows two things that are refreshed apart: the player's own standing, and the page of one level,
 * which need not be the player's. A payment renews both and moves to the page that startPage
 * picks, while the reply to a gift request renews the standing and the gift button and leaves the
 * page where it is. Pages count from 1 to kTopLevel, and m_page must be set before the privileges
 * and the gift button are drawn, as both read it.
 */
#include "store/vip/Vip_QX_Dialog.h"

#include <algorithm>

#include "engine/Engine.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "lobby/signin/TotalSign_QX_Layer.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/protocol/MessageIds.h"
#include "store/cannons/CannonShowcase.h"
#include "store/shop/GoldStore_QX_Dialog.h"
#include "store/shop/Store_QX_Dialog.h"
#include "store/vip/VipPrivileges.h"

using namespace engine;

namespace {

constexpr int kTopLevel = VipLevel_QX_Helper::kTopLevel;
constexpr int kStatisticEntrance = 2;
constexpr float kLineSeconds = 0.15f;
constexpr float kPulseSeconds = 0.3f;

// The share of the way from the current level's threshold to the next one's, rounded down. With
// thresholds of 100 and 300 and 150 paid, it is 50 * 100 / 200 = 25. The top level returns early
// because no threshold lies above it.
int percentToNextLevel(const VipLevel_QX_Helper& vip) {
    const int level = vip.getVipLevel();
    if (level == kTopLevel) return 100;
    const int reached = vip.getMoneyByLevel(level);
    return (vip.getPayMoney() - reached) * 100 / (vip.getMoneyByLevel(level + 1) - reached);
}

}  // namespace

int Vip_QX_Dialog::startPage() {
    const VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    // A player at level 0 skips the loop and gets page 1; one at the top with every gift claimed
    // stays on the top page.
    for (int level = vip->getVipLevel(); level >= 1; --level) {
        if (vip->isReceive(level) != VipRewardState::Claimed) return level;
    }
    return std::min(vip->getVipLevel() + 1, kTopLevel);
}

// Clamped because the page less one indexes kVipPrivileges.
Vip_QX_Dialog::Vip_QX_Dialog(int page) : m_page(std::clamp(page, 1, kTopLevel)) {}

void Vip_QX_Dialog::onEnter() {
    PanStatistics_QX_Helper::share()->setSub1ID(kStatisticEntrance);
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_VipDialog.json")) return;
    onTap("Btn_VIPDialog_Close", [this] { destroy(); });
    onTap("Btn_VIPDialog_Pay", [this] { goToStore(); });
    onTap("Btn_VIPDialog_Page_0", [this] { turnPage(-1); });
    onTap("Btn_VIPDialog_Page_1", [this] { turnPage(1); });
    onTap("Btn_VIPDialog_Gift",
          [this] { openDialogIn<TotalSign_QX_Layer>(this, TotalSign_QX_Layer::Page::VipGift, m_page); });
    observe("PayAddScore", [this] {
        UpdateVip_QX_Dialog();
        UpdateVipInfo(startPage());
    });
    UpdateVip_QX_Dialog();
    UpdateVipInfo(m_page);
    QX_display(true);
}

void Vip_QX_Dialog::UpdateVip_QX_Dialog() {
    const VipLevel_QX_Helper& vip = *VipLevel_QX_Helper::share();
    setText("AtlasLabel_Now_Vip", vip.getVipLevel());
    setText("AtlasLabel_Next_Vip", vip.getNextVipLevel());
    setText("AtlasLabel_Need_Pay", vip.getNextMoney());
    show("Panel_Need", vip.getVipLevel() < kTopLevel);
    show("Label_Top", vip.getVipLevel() == kTopLevel);
    widget<LoadingBar>("Progress_VIPDialog_Vip")->setPercent(static_cast<float>(percentToNextLevel(vip)));
}

void Vip_QX_Dialog::turnPage(int step) {
    // Works from zero and wraps at both ends: back from page 1 gives (0 - 1 + kTopLevel) %
    // kTopLevel + 1, the top page, and forward from the top gives 1. Adding kTopLevel keeps the
    // left side from going negative, since % would keep the minus sign.
    UpdateVipInfo((m_page - 1 + step + kTopLevel) % kTopLevel + 1);
}

void Vip_QX_Dialog::UpdateVipInfo(int page) {
    m_page = page;
    setText("Label_VIP_Info", FileString::format(StringId::kVipPrivileges, page));
    showCannon(widget("Panel_Showcase"), VipLevel_QX_Helper::GetCannonLevel(page));
    showPrivileges();
    showGiftButton();
}

void Vip_QX_Dialog::showPrivileges() {
    const VipPrivileges& privileges = kVipPrivileges[m_page - 1];
    for (size_t i = 0; i < privileges.lines.size(); ++i) {
        // Both ends of the highlighted range are included.
        const bool highlighted = i >= privileges.firstHighlighted && i <= privileges.lastHighlighted;
        auto* line = widget<Label>(formatText("Label_VIPDialog_Info%d", i));
        line->setTextColor(Layout::textStyle(highlighted ? "ink.accent" : "ink").color);
        line->setText(privileges.lines[i]);
        // Turning the page before the lines have all unfolded would otherwise leave the old
        // actions running beside the new ones.
        line->stopAllActions();
        line->setScaleXY(0, 1);
        line->runAction(act::sequence(
            {act::delay(kLineSeconds * static_cast<float>(i)), act::scaleTo(kLineSeconds, 1, ease::backOut)}));
    }
}

// A claimed gift hides the button and shows the taken mark, an open one can be pressed and pulses,
// and any other state leaves the button in view but not to be pressed. The pulse never ends by
// itself, so it is stopped and the scale reset before the state is applied.
void Vip_QX_Dialog::showGiftButton() {
    const VipRewardState state = VipLevel_QX_Helper::share()->isReceive(m_page);
    Widget* button = widget("Btn_VIPDialog_Gift");
    button->stopAllActions();
    button->setScale(1);
    button->setShown(state != VipRewardState::Claimed);
    button->setAvailable(state == VipRewardState::Open);
    show("Img_Taken", state == VipRewardState::Claimed);
    if (state != VipRewardState::Open) return;
    button->runAction(
        act::forever(act::sequence({act::scaleXYTo(kPulseSeconds, 0.95f, 1.05f), act::scaleTo(kPulseSeconds, 1)})));
}

void Vip_QX_Dialog::goToStore() {
    // When the coins' page is the parent, closing this dialog is enough to return to it. Otherwise
    // the store opens on the parent and not on this dialog, which goes away next.
    const bool storeIsBehind = dynamic_cast<GoldStore_QX_Dialog*>(parent());
    if (!storeIsBehind) openDialogIn<Store_QX_Dialog>(parent());
    destroy();
}

bool Vip_QX_Dialog::QX_onLobbyDataEvent(LobbyReply sub, Payload) {
    if (sub != LobbyReply::VipReward) return false;
    Socket_QX_Sink::updateActiveFreeFlag();
    UpdateVip_QX_Dialog();
    // Only the button is redrawn, so the privileges do not unfold again.
    showGiftButton();
    postNotification("UpdateSelectSceneHint");
    return false;
}
