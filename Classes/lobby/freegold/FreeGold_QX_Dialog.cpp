/*
 * Switches between the pages of the hub, with one page in the layout at a time. A tap, a long hold
 * or the opening itself leads to QX_ShowWigdet, which removes the old page, has createPage build
 * the new one and then marks its tab. The red dots go their own way: they are recomputed on
 * opening, after a share and after certain lobby replies, without touching the page. The table's
 * interface is optional and matters to the relief page alone.
 */
#include "lobby/freegold/FreeGold_QX_Dialog.h"

#include <algorithm>

#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "activity/card/Gift_QX_Dialog.h"
#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/freegold/FreeCoinHints.h"
#include "lobby/share/Share_QX_Dialog.h"
#include "lobby/signin/DailyLand_QX_Layer.h"
#include "lobby/update/Update_QX_Land.h"
#include "server/protocol/MessageIds.h"
#include "store/quickpay/QuickPay_QX_Layer.h"

using namespace engine;

namespace {

// Shared by lookUpAhead and onEnter, so that what is looked up early is the layout loaded later.
constexpr std::string_view kLayout = "Tidelorn_FreeGold.json";
// Ahead of the hub's widgets, and swallowing nothing, so that it sees every touch.
constexpr int kHoldTouchPriority = -384;

// Where a page stands: its layout is centred on the screen, and then moved by this much.
constexpr Point kPageOffset{93, -25};

// Under which sub-id the pay statistics file a purchase made on the page.
constexpr int kSignInPaySubId = 4;
constexpr int kReliefPaySubId = 5;

// Ties a tab's number to its button, because the number is not the place in the list: kShare is 3
// but stands before kGiftCard, which is 2.
struct TabButton {
    int tab;
    const char* button;
};

// In the order of the list.
constexpr std::array kTabs{
    TabButton{FreeGold_QX_Dialog::kSignIn, "Btn_FreeGold_Sign"},
    TabButton{FreeGold_QX_Dialog::kRelief, "Btn_FreeGold_JiuJi"},
    TabButton{FreeGold_QX_Dialog::kShare, "Btn_FreeGold_Share"},
    TabButton{FreeGold_QX_Dialog::kGiftCard, "Btn_FreeGold_Exchange"},
    TabButton{FreeGold_QX_Dialog::kUpdate, "Btn_FreeGold_Update"},
};

const ChannelCfg& channel() {
    return Server_QX_Config::share()->QX_GetChannelCfg();
}

}  // namespace

// Without server time QX_ShowWigdet turns the sign-in down, and the hub would open with no page at
// all.
FreeGold_QX_Dialog::FreeGold_QX_Dialog() : m_iShowDex(Date_QX_Helper::GetWebTime() != 0 ? kSignIn : kRelief) {}

FreeGold_QX_Dialog* FreeGold_QX_Dialog::open() {
    const auto open = runningScene()->childrenOfType<FreeGold_QX_Dialog>();
    return open.empty() ? openDialog<FreeGold_QX_Dialog>() : open.front();
}

void FreeGold_QX_Dialog::SetUIGame_QX_Layer(UIGame_QX_Layer* hud) {
    m_pUIGame = hud;
    // The relief page that is up already started its own countdown.
    if (isRunning() && m_iShowDex == kRelief) QX_ShowWigdet(kRelief);
}

void FreeGold_QX_Dialog::lookUpAhead() {
    Layout::lookUpAhead(kLayout);
    DailyLand_QX_Layer::lookUpAhead();
}

void FreeGold_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile(kLayout)) return;
    onTap("Btn_FreeGold_Close", [this] { destroy(); });
    for (const TabButton& tab : kTabs) {
        onTap(tab.button, [this, number = tab.tab] {
            m_iShowDex = number;
            QX_ShowWigdet(number);
        });
    }
    root()->setTouchable(true);

    auto* list = widget<ListView>("ListView_13");
    const auto drop = [list](const char* button) {
        // The place is looked up on each call, because an earlier removal moves the items behind
        // it. A name that is not in the list is ignored.
        const std::vector<Widget*> items = list->items();
        const auto item = std::ranges::find(items, button, &Widget::name);
        if (item != items.end()) list->removeItem(static_cast<size_t>(item - items.begin()));
    };
    if (!channel().bExChange) drop("Btn_FreeGold_Exchange");
    if (channel().bShare == 0) drop("Btn_FreeGold_Share");

    updateFreeGold_QX_Dialog();
    QX_ShowWigdet(m_iShowDex);
    observe("shareCallback", &FreeGold_QX_Dialog::updateFreeGold_QX_Dialog);
    QX_display(true);
}

void FreeGold_QX_Dialog::registerWithTouchDispatcher() {
    Input::addTouchHandler(this, kHoldTouchPriority, false);
}

void FreeGold_QX_Dialog::QX_updateShowGiftBtn() {
    // The hold works even where onEnter dropped the gift card button. The page then shows with no
    // tab marked as chosen.
    m_iShowDex = kGiftCard;
    QX_ShowWigdet(kGiftCard);
}

void FreeGold_QX_Dialog::QX_ShowWigdet(int tab) {
    // Number 4 passes this check but has no page: the old page goes, nothing replaces it, and no
    // tab is dimmed.
    if (tab < 0 || tab > kUpdate) return;
    // Returns before anything is removed, so the page already shown stays.
    if (tab == kSignIn && Date_QX_Helper::GetWebTime() == 0) {
        Pop_QX_Dialog::QX_createSimpleMsg("网络不稳定,请检查网络");
        return;
    }
    // The old page goes first, so that the tag belongs to one page at a time.
    root()->removeChildByTag(kPageTag);
    // Counted from where the layout stands in the hub at rest, so that a page added while the hub pops in or
    // shrinks away still lands in its place.
    const Point layoutOrigin = getTouchGroup()->position() + root()->position();
    if (Node* page = createPage(tab)) {
        // Taking the origin off cancels it out on screen. With an origin of (200, 100) the page is
        // added at (-107, -125), which comes to kPageOffset, (93, -25).
        DialogPictures::pageOpened(root()->addAt(page, kPageOffset - layoutOrigin, 0, kPageTag));
    }
    UpdateBtnStatus(tab);
}

Node* FreeGold_QX_Dialog::createPage(int tab) const {
    switch (tab) {
        // The sub-id is set before the page is built. The gift card, share and update pages leave
        // it as the page before set it.
        case kSignIn: PanStatistics_QX_Helper::share()->setSub1ID(kSignInPaySubId); return make<DailyLand_QX_Layer>();
        case kRelief:
            PanStatistics_QX_Helper::share()->setSub1ID(kReliefPaySubId);
            // Away from a table there is no interface to ask, and the page gets a time of 0.
            return make<QuickPay_QX_Layer>(QuickPay_QX_Layer::OpenStatus::Hub,
                                           m_pUIGame ? m_pUIGame->GetFreeTime() : 0);
        case kGiftCard: return Gift_QX_Dialog::create();
        case kShare: return Share_QX_Dialog::create();
        case kUpdate: return Update_QX_Land::create();
        default: return nullptr;
    }
}

// The chosen tab is dimmed and takes no touches; its title lights up.
void FreeGold_QX_Dialog::UpdateBtnStatus(int tab) {
    for (const TabButton& each : kTabs) {
        auto* button = root()->find<Widget>(each.button);
        // Buttons that onEnter dropped for this channel are not found and are passed over.
        if (!button) continue;
        const bool chosen = each.tab == tab;
        button->setAvailable(!chosen);
        ui::show(button, "Word_FreeGold_0", !chosen);
        ui::show(button, "Word_FreeGold_1", chosen);
    }
}

void FreeGold_QX_Dialog::updateFreeGold_QX_Dialog() {
    show("Img_FreeGold_RedPoint_Sign", freecoins::signInPrizeWaits());
    // The relief tab has no hint of its own, so its dot stays off.
    show("Img_FreeGold_RedPoint_JiuJi", false);
    // On a channel without sharing the tab has been dropped from the list, so its dot is left
    // alone.
    if (channel().bShare != 0) show("Img_FreeGold_RedPoint_Share", freecoins::sharePrizeWaits());
}

bool FreeGold_QX_Dialog::QX_onLobbyDataEvent(LobbyReply sub, Payload) {
    switch (sub) {
        case LobbyReply::Credit:
        case LobbyReply::VipReward:
        case LobbyReply::Relief:
        // The dots alone are recomputed; the page on show is not rebuilt.
        case LobbyReply::SignIn: updateFreeGold_QX_Dialog(); return true;
        default: return false;
    }
}
