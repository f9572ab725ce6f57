/*
 * Drives the customer service dialog with scripted taps and holds, then checks what it shows, what
 * reaches the clipboard and what the services store. Every test opens its own dialog with
 * openDialog and feeds play scripts to it. In the pay log tests the saved paylog.txt is the input
 * and the services folder, read through servicesState, is the outcome, so the save must be written
 * before the tap that sends it.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/storage/Files.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/settings/Settings.h"
#include "lobby/service/Custom_QX_Layer.h"
#include "support/ScreenTest.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class CustomServiceTest : public ScreenTest {
protected:
    // What the services keep of the reports of this device.
    static std::string servicesState() {
        std::string state;
        // A folder that does not exist gives an empty text, so a test can also ask what was not
        // sent before anything was stored.
        if (!std::filesystem::exists(engine::Files::writableFolder() + "services")) return state;
        // The order of the files is unspecified, so callers can only search the joined text for
        // parts.
        for (const auto& file :
             std::filesystem::recursive_directory_iterator(engine::Files::writableFolder() + "services")) {
            state += engine::Files::readPath(file.path()).value_or("");
        }
        return state;
    }
};

TEST_F(CustomServiceTest, ShowsThePhoneAndTheDeviceIdOrOnlyTheOnlineService) {
    for (const bool contacts : {true, false}) {
        Server_QX_Config::sharedCfg()->bRaffle = contacts;
        openDialog<Custom_QX_Layer>();
        play("wait 0.5");
        for (const char* name : {"Btn_Tel", "Btn_ID", "Label_ID"}) {
            play(std::string("expect ") + (contacts ? "shown " : "hidden ") + name);
        }
        play(R"(
            expect hidden Btn_WX
            expect hidden Btn_QQ
            expect hidden Btn_Mail
            expect hidden Btn_SendError
            expect touchable Btn_OnlineCustomer
            dismiss)");
    }
}

TEST_F(CustomServiceTest, CopiesThePhoneNumber) {
    openDialog<Custom_QX_Layer>();
    play("tap Btn_Tel\nexpect says 已复制到剪贴板");
    // Asks the host for its clipboard, so the copy itself is checked and not just the message.
    EXPECT_EQ(m_driver.sandbox().host().ask(HostCommand::kPaste, ""), Settings::get().servicePhone);
}

TEST_F(CustomServiceTest, ATwoSecondHoldRevealsTheLogButtonOnce) {
    openDialog<Custom_QX_Layer>();
    play(R"(
        wait 0.5
        hold 300 460 1.9
        expect hidden Btn_SendError)");
    // Read after the hold that was too short, so the 30 checked below belong to the 2.1 second
    // hold alone.
    const float before = engine::runningScene()->findByName("Btn_OnlineCustomer")->position().y;
    play("hold 300 460 2.1\nexpect touchable Btn_SendError");
    const float revealed = engine::runningScene()->findByName("Btn_OnlineCustomer")->position().y;
    // Two more long holds must not move the button again: it ends 30 higher, not 90.
    play("hold 300 460 2.1\nhold 300 460 2.1");
    EXPECT_EQ(revealed, before + 30);
    EXPECT_EQ(engine::runningScene()->findByName("Btn_OnlineCustomer")->position().y, revealed);
}

TEST_F(CustomServiceTest, SendsThePayLogOnceInTenSeconds) {
    engine::Files::writeSave("paylog.txt", "first order failed");
    openDialog<Custom_QX_Layer>();
    play(R"(
        wait 0.5
        hold 300 460 2.1
        tap Btn_SendError
        expect says 错误日志已发送
        expect untouchable Btn_SendError)");
    // The log changes while the button is locked, so the stored text tells which press got
    // through.
    engine::Files::writeSave("paylog.txt", "second order failed");
    play("poke Btn_SendError\nwait 1");
    EXPECT_THAT(servicesState(), HasSubstr("first order failed"));
    EXPECT_THAT(servicesState(), Not(HasSubstr("second order failed")));

    // With the second already waited after the poke, nine more make the ten that unlock the
    // button.
    play("wait 9\ntap Btn_SendError\nwait 1");
    EXPECT_THAT(servicesState(), HasSubstr("second order failed"));
}

TEST_F(CustomServiceTest, AnEmptyLogIsNotSent) {
    openDialog<Custom_QX_Layer>();
    play(R"(
        wait 0.5
        hold 300 460 2.1
        tap Btn_SendError
        expect says 没有需要发送的错误日志
        wait 1)");
    EXPECT_THAT(servicesState(), Not(HasSubstr("writelog")));
}

}  // namespace
