/*
 * Drives JniSink against a recording host, which keeps the commands sent to it, while results are
 * handed in through Host::deliver. A delivered result waits until a frame runs, so the tests
 * alternate deliveries with runFrame or run and then look at what each Screen heard. The purchase
 * test also follows an order through its stored record to the command and the outcome told to the
 * caller. The last test checks the table of pay points without a bridge.
 */
#include <gmock/gmock.h>

#include "engine/scene/Director.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "lobby/scene/GameScene.h"
#include "protocol/PayPoints.h"
#include "store/orders/IDFA_QX_Helper.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"
#include "support/RecordingHost.h"

using engine::Host;
using testing::ElementsAre;
using testing::IsEmpty;
using Command = RecordingHost::Command;

namespace {

// Notes each result as code and text run together, such as "20105a". The afterResult hook runs
// inside the callback, which lets a test change the registrations while a delivery is under way.
struct Screen : engine::Object {
    void onResult(int code, const std::string& text) {
        heard.push_back(std::to_string(code) + text);
        afterResult();
    }
    void onResultToo(int, const std::string&) { heard.push_back("too"); }
    JniCallback callback() { return {this, &Screen::onResult}; }

    std::vector<std::string> heard;
    std::function<void()> afterResult = [] {};
};

class BridgeTest : public EngineTest {
protected:
    RecordingHost m_host;
    JniSink& m_bridge = *JniSink::share();
    Screen m_screen;
};

TEST_F(BridgeTest, ResultsFromAnotherThreadComeOneAFrameToEachMethodOnce) {
    m_bridge.Advertisement(m_screen.callback(), "");
    m_bridge.OpenSmallWeb(m_screen.callback(), "http://a", 10, 20, 300, 400);
    // Advertisement and OpenSmallWeb have both registered onResult of this screen. That pair of
    // object and method still hears a result once, while a second method of the same object is
    // heard separately.
    m_bridge.addJniRes({&m_screen, &Screen::onResultToo});
    EXPECT_THAT(m_host.commands, ElementsAre(Command{20105, ""}, Command{20114, "http://a,10,20,300,400"}));

    // Joining the thread before the frame puts the ping and the three adverts in line first. The
    // ping reaches no callback and uses up no frame, so the first frame already brings "a".
    std::jthread([] {
        Host::deliver(HostResult::kPing, "");
        for (const char* text : {"a", "b", "c"}) Host::deliver(HostResult::kAdvert, text);
    }).join();
    runFrame();
    EXPECT_THAT(m_screen.heard, ElementsAre("20105a", "too"));
    runFrame();
    // The result "c" is still waiting here, and removing the screen drops both of its methods, so
    // the third frame adds nothing.
    m_bridge.destoryJniRes(&m_screen);
    runFrame();
    EXPECT_THAT(m_screen.heard, ElementsAre("20105a", "too", "20105b", "too"));
}

TEST_F(BridgeTest, CallbacksMayLeaveOrDieDuringADelivery) {
    Screen next, removed;
    auto destroyed = std::make_unique<Screen>();
    // The order matters: m_screen is called first, so its hook changes the registrations before
    // the other three have had their turn.
    for (Screen* screen : {&m_screen, &next, destroyed.get(), &removed}) m_bridge.addJniRes(screen->callback());
    m_screen.afterResult = [&] {
        m_bridge.destoryJniRes(&m_screen);
        m_bridge.destoryJniRes(&removed);
        destroyed.reset();
    };

    Host::deliver(1, "");
    Host::deliver(2, "");
    run(0.1);
    EXPECT_THAT(m_screen.heard, ElementsAre("1"));
    EXPECT_THAT(next.heard, ElementsAre("1", "2"));
    EXPECT_THAT(removed.heard, IsEmpty());
}

TEST_F(BridgeTest, AToastIsShownAndReachesNoCallback) {
    engine::Director::instance().replaceScene(GameScene::create());
    runFrame();
    m_bridge.addJniRes(m_screen.callback());
    Host::deliver(HostResult::kToast, "请稍候");
    runFrame();

    std::vector<std::string> messages;
    for (engine::Node* child : engine::runningScene()->children()) {
        if (const auto* box = dynamic_cast<Pop_QX_Dialog*>(child)) messages.push_back(box->message());
    }
    EXPECT_THAT(messages, ElementsAre("请稍候"));
    EXPECT_THAT(m_screen.heard, IsEmpty());
}

// The host is asked only once the order's record has landed, at the end of the next frame; a record that cannot land,
// or whose screen has gone by then, sends nothing.
TEST_F(BridgeTest, APurchaseIsRecordedAndSentWithItsCodeOrNotAtAll) {
    // An order of 600 characters has to come through the record and the command uncut.
    const std::string longOrder(600, 'x');
    using enum JniSink::PayRequest;
    std::vector<JniSink::PayRequest> told;
    const auto tell = [&told](JniSink::PayRequest sent) { told.push_back(sent); };
    EXPECT_EQ(m_bridge.SkyPayMoney(m_screen.callback(), "6,2500,50,0,2,offset_0,1_2_3", tell), Recording);
    EXPECT_EQ(m_bridge.SkyPayMoney(m_screen.callback(), "6,2500,50,0,3," + longOrder + ",1_2_3", tell), Recording);
    // Without a matching pay point the call is refused at once and tell is not called, which is
    // why told holds four outcomes for six calls.
    EXPECT_EQ(m_bridge.SkyPayMoney(m_screen.callback(), "1,2500,1,0,3,unknown,1_2_3", tell), NoPayPoint);
    EXPECT_EQ(m_bridge.SkyPayMoney(m_screen.callback(), "", tell), NoPayPoint);
    EXPECT_THAT(m_host.commands, IsEmpty());
    run(0.1);
    {
        // This screen dies before the frame that would send its order, so the outcome is
        // NotRecorded and no command goes out.
        Screen gone;
        EXPECT_EQ(m_bridge.SkyPayMoney(gone.callback(), "6,2500,50,0,2,gone,1_2_3", tell), Recording);
    }
    run(0.1);
    // An order that the game could not remember is never paid for.
    onFullDisk([&] {
        EXPECT_EQ(m_bridge.SkyPayMoney(m_screen.callback(), "6,2500,50,0,2,full,1_2_3", tell), Recording);
        run(0.1);
    });
    run(0.1);
    EXPECT_THAT(told, ElementsAre(Sent, Sent, NotRecorded, NotRecorded));

    // The fifth field is replaced by the code of the pay point: with 6,2500,50 a 2 becomes kt009_2
    // and a 3 becomes kt009.
    EXPECT_THAT(m_host.commands, ElementsAre(Command{20100, "6,2500,50,0,kt009_2,offset_0,1_2_3"},
                                             Command{20100, "6,2500,50,0,kt009," + longOrder + ",1_2_3"}));
    // The record for "gone" did land although its order was not sent, and the later one on the
    // full disk left it in place.
    const PayRecord last = IDFA_QX_Helper::share()->GetLastPayRecord();
    EXPECT_EQ(last.strPayOrderNum, "gone");
    EXPECT_EQ(last.strPaySignNum, "kt009");
}

// Two pay points with the same kind, price and coins would fail here, since getPaySign can give
// back one code for them.
TEST(PayPoints, EveryCodeLeadsBackToItself) {
    for (const PayPoint& point : kPayPoints) {
        int kind = -1, price = -1, coins = -1;
        JniSink::getPayValue(point.code, kind, price, coins);
        EXPECT_EQ(JniSink::getPaySign(kind, price, coins), point.code);
    }
}

}  // namespace
