/*
 * Runs the share page from the tap to the payment. A button asks the host to share; the host's
 * answer comes back through jniCallback, which finds the offer by its result code and passes it to
 * shareCallback. That checks the outcome, the time and the limit, records the share and credits
 * the coins in one claim, and celebrates after the claim has landed.
 */
#include "lobby/share/Share_QX_Dialog.h"

#include <algorithm>
#include <array>

#include "engine/storage/SaveTogether.h"
#include "foundation/Trace.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/share/Share_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "foundation/ui/TouchPriority.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "server/core/Fishes_QX_ManageServer.h"

namespace {

// The two shares on offer, each with its panel, its button and the usage statistic of a paid one.
struct ShareOffer {
    int kind;
    int hostResult;
    const char* panel;
    const char* button;
    int statistic;
};

constexpr std::array kOffers{
    ShareOffer{1, HostResult::kShareWithFriend, "friend", "BtnFriend", 1100},
    ShareOffer{3, HostResult::kShare, "weixin", "BtnWeiXin", 1101},
};

// Null for a kind that is not on offer, which shareCallback treats like a used-up share: no
// payment.
const ShareOffer* offerOfKind(int kind) {
    const auto offer = std::ranges::find(kOffers, kind, &ShareOffer::kind);
    return offer == kOffers.end() ? nullptr : &*offer;
}

void toast(int stringId) {
    Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(stringId));
}

}  // namespace

Share_QX_Dialog* Share_QX_Dialog::create() {
    return engine::make<Share_QX_Dialog>();
}

void Share_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ShareDialog.json")) return;
    // The page's widgets rank with the hub's, as the newer; the rest of the screen belongs to the hub.
    setTouchPriority(TouchPriority::kScreen);
    // The close button is optional in this layout, so it is looked up instead of being taken for
    // granted.
    if (auto* close = root()->find<engine::Widget>("Btn_Close")) ui::onTap(close, [this] { destroy(); });
    onTap("BtnFriend", [this] {
        JniSink::share()->TencentWeiXinShareFriend({this, &Share_QX_Dialog::jniCallback}, "");
    });
    onTap("BtnWeiXin", [this] { JniSink::share()->TencentWeiXinShare({this, &Share_QX_Dialog::jniCallback}, ""); });
    QX_updateInfo();
}

void Share_QX_Dialog::onExit() {
    DialogBase::onExit();
    // Both share requests carry a callback bound to this page, so the bridge is told when the page
    // goes.
    JniSink::share()->destoryJniRes(this);
    for (const char* animation : {"AniKey_2", "AniKey_1"}) {
        if (root()->hasAnimation(animation)) root()->stopAnimation(animation);
    }
}

// A code that matches no offer pays nothing, and any text but "1" counts as a failed share. The
// notification goes out in all these cases.
void Share_QX_Dialog::jniCallback(int code, const std::string& text) {
    trace("[", code, "] ", text);
    for (const ShareOffer& offer : kOffers) {
        if (code == offer.hostResult) shareCallback(offer.kind, text == "1");
    }
    postNotification("shareCallback");
}

void Share_QX_Dialog::shareCallback(int kind, bool ok) {
    if (!ok) return toast(StringId::kShareFailed);
    // A web time of 0 means that no time is known, so the share is neither counted nor paid.
    if (Date_QX_Helper::GetWebTime() == 0) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::format(StringId::kNetworkError, 0));
        return;
    }
    Share_QX_Helper* shares = Share_QX_Helper::share();
    const ShareOffer* offer = offerOfKind(kind);
    // A share past the limit did succeed, and the player is told so, but it earns nothing. With a
    // limit of 3, the fourth share ends here.
    if (!offer || shares->getShareCount(kind) >= Share_QX_Helper::getShareLimit(kind)) {
        return toast(StringId::kShareSucceeded);
    }

    // Counted before it is paid, so that the server's own check sees this share.
    engine::SaveTogether claim(true);
    shares->saveShareInfo(kind);
    const int coins = Share_QX_Helper::getShareGold(kind);
    // With an active screen the payment goes as a request through that screen; without one the
    // coins are credited directly. Doing both would pay twice.
    if (Socket_QX_Sink::g_pSocket_QX_Sink) {
        Socket_QX_Sink::g_pSocket_QX_Sink->SendShare(static_cast<uint8_t>(kind));
    } else {
        FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(coins);
    }

    QX_updateInfo();
    PanStatistics_QX_Helper::share()->QX_useFunction(offer->statistic, coins);
    // Shown a frame later, once the share's count and its coins are on the disk.
    landThenShow(claim, [coins] {
        // This uses the amount alone and not the page, which may have closed by the time the claim
        // lands.
        if (coins > 0) flyOwnCoins(coins);
        toast(StringId::kShareSucceeded);
    });
}

void Share_QX_Dialog::QX_updateInfo() {
    for (const ShareOffer& offer : kOffers) {
        engine::Node* panel = widget(offer.panel);
        const int limit = Share_QX_Helper::getShareLimit(offer.kind);
        // Capped for display: a stored count of 5 with a limit of 3 reads (3/3).
        const int count = std::min(Share_QX_Helper::share()->getShareCount(offer.kind), limit);
        ui::setText(panel, "Label", formatText("(%d/%d)", count, limit));
        ui::setText(panel, "AtlasLabel_Score", Share_QX_Helper::getShareGold(offer.kind));
    }
}
