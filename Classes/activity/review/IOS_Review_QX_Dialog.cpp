#include "activity/review/IOS_Review_QX_Dialog.h"

#include "engine/storage/SaveTogether.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "server/core/Fishes_QX_ManageServer.h"

bool IOS_Review_QX_Dialog::isRewarded() {
    return LocalData_QX_Helper::getIOSReview(JniSink::getVersion());
}

void IOS_Review_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_IOS_Review.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_OK", [this] { JniSink::share()->IOSReview({this, &IOS_Review_QX_Dialog::ReviewCallback}); });
    QX_display(true);
}

void IOS_Review_QX_Dialog::onExit() {
    JniSink::share()->destoryJniRes(this);
    DialogBase::onExit();
}

void IOS_Review_QX_Dialog::destroy() {
    JniSink::share()->destoryJniRes(this);
    DialogBase::destroy();
}

// A second answer, or one for a version that has been paid already from another dialog, pays nothing.
void IOS_Review_QX_Dialog::ReviewCallback(int code, const std::string&) {
    if (code != HostResult::kReview) return;
    engine::SaveTogether claim(true);
    if (!isRewarded() && FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(kRewardCoins)) {
        Socket_QX_Sink::updateActiveFreeFlag();
        LocalData_QX_Helper::saveIOSReview(JniSink::getVersion());
        // Shown a frame later, once the coins and the version's mark are on the disk.
        landThenShow(claim, [] {
            flyOwnCoins(kRewardCoins);
            Pop_QX_Dialog::QX_createSimpleMsg("领取成功！");
        });
    }
    destroy();
}
