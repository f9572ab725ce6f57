#include <gmock/gmock.h>

#include <thread>

#include "Services/core/JsonFile.h"
#include "engine/storage/Files.h"
#include "foundation/bridge/HostCommands.h"
#include "support/ScreenTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::Not;
using testing::Pair;

namespace {

class SandboxHostTest : public ScreenTest {
protected:
    SandboxHostTest() {
        Host::setResultHandler([this, main = std::this_thread::get_id()](int code, const std::string& text) {
            EXPECT_NE(std::this_thread::get_id(), main);
            m_results.emplace_back(code, text);
        });
        play("host pay ask\nhost advert ask");
    }
    // Results still on their way must not reach a finished test.
    ~SandboxHostTest() override { Host::setResultHandler(nullptr); }

    std::string startPayment() {
        const std::string order = m_host.ask(HostCommand::kOrderText, "");
        m_host.send(HostCommand::kPay, "1,600,66000,0,kt011," + order + ",1_1_1");
        return order;
    }

    SandboxHost& m_host = m_driver.sandbox().host();
    std::vector<std::pair<int, std::string>> m_results;
};

// A damaged file of the device's id (emptied, cut, or bytes that are no id) reads its previous generation: the card
// service answers a used card's repeated request as the first only for the device that used it.
TEST_F(SandboxHostTest, ADamagedDeviceIdKeepsTheDevice) {
    const std::string id = m_host.ask(HostCommand::kDeviceId, "");
    for (const std::string& damaged : {std::string(), id.substr(0, 5), std::string(id.size(), '\x9c')}) {
        ASSERT_TRUE(Files::writePath(Files::writableFolder() + "device-id", damaged));
        EXPECT_EQ(SandboxHost({}, false).ask(HostCommand::kDeviceId, ""), id) << damaged.size() << " bytes";
    }
}

TEST_F(SandboxHostTest, PaymentsWaitTheirTurnAndOnlyThePaidOneIsBooked) {
    const std::string paid = startPayment();
    const std::string cancelled = startPayment();
    Input::removeAllTouchHandlers();
    play("expect text Price ￥6.00\ntap Host_Accept\nback\nexpect closed Host_Accept");

    EXPECT_THAT(m_results, ElementsAre(Pair(HostResult::kPaySucceeded, paid), Key(HostResult::kPayFailed)));
    // Both were opened when their sheets showed; only the paid one is booked.
    const auto state = [](const char* name) {
        return services::compactJson(services::JsonFile::read(Files::writableFolder() + "services/" + name));
    };
    const std::string opened = state("opened-orders.json"), booked = state("orders.json");
    EXPECT_THAT(opened, AllOf(HasSubstr(paid), HasSubstr(cancelled)));
    EXPECT_THAT(booked, HasSubstr(paid));
    EXPECT_THAT(booked, Not(HasSubstr(cancelled)));
}

// The second click of a double click: on a button that brings a sheet up, it lands where the sheet's Pay button is
// coming; on the sheet's Pay button, it lands on whatever lies under it once the sheet is gone.
TEST_F(SandboxHostTest, AQuickSecondClickNeitherPaysUnseenNorFallsThroughTheClosingSheet) {
    int pressedBelow = 0;
    auto* below = engine::runningScene()->addAt(TouchGroup::create(), {});
    const std::string order = startPayment();
    play("until Host_Accept");
    const Point accept = m_driver.showing("Host_Accept")->worldBounds().centre();
    auto* button = below->addAt(Button::create(), accept);
    button->setSize({200, 80});
    button->setTouchListener([&](Widget*, TouchPhase phase) { pressedBelow += phase == TouchPhase::Ended; });

    m_driver.stroke(accept, accept, 0.05);
    play("wait 0.1");
    EXPECT_THAT(m_results, testing::IsEmpty());
    play("expect open Host_Accept");

    play("tap Host_Accept");
    m_driver.stroke(accept, accept, 0.05);
    play("wait 0.1");
    EXPECT_THAT(m_results, ElementsAre(Pair(HostResult::kPaySucceeded, order)));
    EXPECT_EQ(pressedBelow, 0);

    play("wait 0.5");
    m_driver.stroke(accept, accept, 0.05);
    EXPECT_EQ(pressedBelow, 1);  // A later click is the player's own again.
}

TEST_F(SandboxHostTest, PaymentThatCannotBeBookedFailsAndSaysWhy) {
    play("stop services");
    startPayment();
    play("tap Host_Accept\nwait 0.1");
    EXPECT_THAT(m_results, ElementsAre(Pair(HostResult::kPayMessage, "无法连接支付服务"), Key(HostResult::kPayFailed)));
}

TEST_F(SandboxHostTest, AdvertCountsOnlyWhenWatchedToItsEnd) {
    m_host.send(HostCommand::kAdvert, "");
    play("poke Host_Accept\ntap Host_Cancel");
    m_host.send(HostCommand::kAdvert, "");
    play("wait 3.1\ntap Host_Accept");
    EXPECT_THAT(m_results, ElementsAre(Pair(HostResult::kAdvert, "2"), Pair(HostResult::kAdvert, "1")));
}

TEST_F(SandboxHostTest, AReviewIsReportedOnlyWhenItWasMade) {
    play("host review ask");
    m_host.send(HostCommand::kReview, "");
    play("tap Host_Cancel");
    m_host.send(HostCommand::kReview, "");
    play("tap Host_Accept\nwait 0.1");
    EXPECT_THAT(m_results, ElementsAre(Pair(HostResult::kReview, "1")));
}

// The host says that the share is on the clipboard: so it must be, also when the game gives no words of its own.
TEST_F(SandboxHostTest, AShareLeavesSomethingToPaste) {
    for (const int command : {HostCommand::kShareWithFriend, HostCommand::kShare}) {
        m_host.send(HostCommand::kCopyText, "");
        m_host.send(command, "");
        EXPECT_THAT(m_host.ask(HostCommand::kPaste, ""), HasSubstr("潮汐捕鱼")) << command;
    }
    m_host.send(HostCommand::kSharePicture, "Screen_UserInfo.png");
    EXPECT_EQ(m_host.ask(HostCommand::kPaste, ""), "Screen_UserInfo.png");
}

TEST_F(SandboxHostTest, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    m_host.desktop().openUrl = [&](const std::string& address) { opened.push_back(address); };
    for (const char* address : {"file:///etc/passwd", "https://example.org", "-x"})
        m_host.send(HostCommand::kOpenUrl, address);
    m_host.send(HostCommand::kOpenWebView, "file:///etc/passwd,0,0,100,100");
    runFrame();
    EXPECT_THAT(opened, ElementsAre("https://example.org"));
    EXPECT_THAT(m_results, ElementsAre(Pair(HostResult::kOpenWebView, "0")));
}

}  // namespace
