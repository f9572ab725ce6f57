/*
 * Fills one button per avatar with its picture, a lock and a mark on the current one, as the layer
 * enters. A tap stores the choice in the shared user helper or, for a locked avatar, only shows a
 * message; either way the layer then closes.
 */
#include "lobby/profile/UserHead_QX_Layer.h"

#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

constexpr int kFirstVipHead = 3;

bool isLocked(int head) {
    return head >= kFirstVipHead && !VipLevel_QX_Helper::share()->CheckVipHead();
}

}  // namespace

// Any nonzero sex counts as a boy, so head 3 gives Img_Public_HeadBoy3.png for him.
std::string UserHead_QX_Layer::ownSexPicture(int head) {
    return formatText("Img_Public_Head%s%d.png", UserInfo_QX_Helper::share()->GetSex() ? "Boy" : "Girl", head);
}

void UserHead_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_UserHeadLayer.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    for (int head = 0; head < UserInfo_QX_Helper::kHeadCount; ++head) {
        engine::Widget* button = widget(formatText("Btn_UserHead_%d", head));
        ui::setImage(button, "Img_UserHead", ownSexPicture(head));
        ui::show(button, "Lock", isLocked(head));
        ui::show(button, "Chosen", head == UserInfo_QX_Helper::share()->GetHeadDex());
        ui::onTap(button, [this, head] { choose(head); });
    }
    QX_display(true);
}

void UserHead_QX_Layer::choose(int head) {
    // Locked heads keep a working button, so the tap itself must check.
    if (isLocked(head)) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kHeadNeedsVip));
    } else {
        UserInfo_QX_Helper::share()->SetHeadDex(head);
    }
    destroy();
}
