#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "engine/widgets/LoadingBar.h"
#include "foundation/bridge/JniSink.h"
#include "lobby/profile/UserInfo_QX_Layer_New.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "support/ScreenTest.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class ProfileTest : public ScreenTest {
protected:
    void open() {
        openDialog<UserInfo_QX_Layer_New>(int64_t{5000});
        play("wait 0.5");
    }

    // The name as the file holds it, which a restart reads.
    static std::string savedFile() { return engine::Files::readSave("UserInfo.dat").value_or(""); }

    void giveName(const std::string& name) {
        UserInfo_QX_Helper::share()->SetNickName(name);
        ASSERT_THAT(savedFile(), HasSubstr(name));
    }
};

struct VipCase {
    int paid;
    const char* label;
    float percent;
};

// Below the last level but one the bar counts the way to the next; at levels 9 and 10 it stands full.
TEST_F(ProfileTest, TheVipBarIsFullFromLevelNineOn) {
    for (const VipCase& vip : {VipCase{0, "0/1", 0}, VipCase{30, "0/168", 0}, VipCase{3298, "0/2600", 0},
                               VipCase{4598, "1300/2600", 50}, VipCase{5898, "0/0", 100},
                               VipCase{6000, "102/102", 100}, VipCase{10800, "0/0", 100},
                               VipCase{20000, "9200/9200", 100}}) {
        SCOPED_TRACE(vip.paid);
        VipLevel_QX_Helper::share()->setPayMoney(vip.paid);
        open();
        play(std::string("expect text Label_Vip ") + vip.label);
        auto* bar = engine::runningScene()->find<engine::LoadingBar>("Img_UserInfo_Progress");
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->percent(), vip.percent);
        play("tap Btn_Public_Close\nwithin 1 closed UserInfo_QX_Layer_New");
    }
}

TEST_F(ProfileTest, LeavingSavesAnEditedNameThatPassesTheWordCheck) {
    giveName("海上老王");
    open();
    play(R"(
        tap Btn_UserInfo_Change
        erase
        type 深海渔夫
        touch 300 80
        tap Btn_Public_Close
        within 1 closed UserInfo_QX_Layer_New)");
    EXPECT_EQ(UserInfo_QX_Helper().GetNickName(), "深海渔夫");
}

TEST_F(ProfileTest, ARefusedNameReopensTheKeyboardAndIsNeverSaved) {
    for (const char* refused : {"官方客服", "fuck123", "去死吧"}) {
        SCOPED_TRACE(refused);
        giveName("海上老王");
        open();
        play(std::string(R"(
            tap Btn_UserInfo_Change
            erase
            type )") + refused + R"(
            touch 300 80
            expect says 昵称不符合规范)");
        EXPECT_TRUE(engine::Input::focusedField()) << "the keyboard is open again";
        // Raised above the keyboard, its close button is off the screen; the card goes with every dialog.
        play("dismiss\nexpect closed UserInfo_QX_Layer_New");
        EXPECT_THAT(savedFile(), HasSubstr("海上老王"));
        EXPECT_THAT(savedFile(), Not(HasSubstr(refused)));
    }
}

// The card shows "***" for a name that the word list came to refuse; looking at it must not put that over the name.
TEST_F(ProfileTest, LookingAtAShieldedNameLeavesTheSavedName) {
    giveName("系统消息王");
    open();
    play(R"(
        expect text TextField_NickName ***
        tap Btn_Public_Close
        within 1 closed UserInfo_QX_Layer_New)");
    EXPECT_THAT(savedFile(), HasSubstr("系统消息王"));
    EXPECT_THAT(savedFile(), Not(HasSubstr("***")));
}

TEST_F(ProfileTest, AnEmptiedNameIsNotSaved) {
    giveName("海上老王");
    open();
    play(R"(
        tap Btn_UserInfo_Change
        erase
        touch 300 80
        tap Btn_Public_Close
        within 1 closed UserInfo_QX_Layer_New)");
    EXPECT_EQ(UserInfo_QX_Helper().GetNickName(), "海上老王");
}

// The picture of the card is written first, and the host is handed the file's full path to share.
TEST_F(ProfileTest, SharesAPictureOfTheCard) {
    const std::string picture = engine::Files::writableFolder() + "Screen_UserInfo.png";
    open();
    play("tap Btn_UserInfo_ScreenShot\nwithin 1 says 分享成功");
    EXPECT_EQ(JniSink::paste(), picture);
    EXPECT_THAT(engine::Files::readPath(picture).value_or(""), testing::StartsWith("\x89PNG"));
}

}  // namespace
