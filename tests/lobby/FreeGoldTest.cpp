/*
 * Checks the free-coins hub: which tabs a channel gives it, which page a tab or a long press
 * opens, and how far the answer to a sign-in travels. The hub shows one page at a time, so the
 * first script pairs the page that opened with the one that closed.
 */
#include "FreeCoinsTest.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "lobby/freegold/FreeGold_QX_Dialog.h"
#include "server/protocol/MessageIds.h"

using namespace engine;

namespace {

// A sink that was there before the hub, such as the lobby.
class EarlierSink : public CLobbyData_QX_Sink {
public:
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload) override {
        heard.push_back(sub);
        return false;
    }
    std::vector<LobbyReply> heard;
};

using FreeGoldTest = FreeCoinsTest;

TEST_F(FreeGoldTest, AChannelWithoutSharesOrCardsHasThreeTabsAndALongPressStillOpensTheCards) {
    setChannel({"bShare=0", "bExChange=0"});
    auto* hub = openDialog<FreeGold_QX_Dialog>();
    std::vector<std::string> tabs;
    // Names are compared in list order, so a missing tab and a misplaced one both fail.
    for (const Widget* item : hub->widget<ListView>("ListView_13")->items()) tabs.push_back(item->name());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Btn_FreeGold_Sign", "Btn_FreeGold_JiuJi", "Btn_FreeGold_Update"}));
    play(R"(
        wait 0.5
        expect open DailyLand_QX_Layer
        hold 568 50 1.9
        expect open DailyLand_QX_Layer
        expect closed Gift_QX_Dialog
        hold 568 50 2.1
        expect open Gift_QX_Dialog
        expect closed DailyLand_QX_Layer
        tap Btn_FreeGold_JiuJi
        expect open QuickPay_QX_Layer
        expect closed Gift_QX_Dialog)");
    EXPECT_EQ(hub->shownTab(), FreeGold_QX_Dialog::kRelief);
}

// The lobby learns of the sign-in from the server's notices instead.
TEST_F(FreeGoldTest, TheSignInAnswerStopsAtTheHubOnceItsDotIsRedrawn) {
    setChannel({"bAdvertising=0"});
    // Built before the hub, so it is the earlier sink; an answer that the hub let through would
    // turn up in its list.
    EarlierSink lobby;
    openDialog<FreeGold_QX_Dialog>();
    play(R"(
        wait 0.5
        expect shown Img_FreeGold_RedPoint_Sign
        tap Btn_DailyLandLayer_DailySign
        expect hidden Img_FreeGold_RedPoint_Sign)");
    EXPECT_EQ(std::ranges::count(lobby.heard, LobbyReply::SignIn), 0);
}

}  // namespace

namespace {

TEST_F(FreeGoldTest, APageChosenWhileTheHubPopsInLandsInItsPlace) {
    auto* hub = openDialog<FreeGold_QX_Dialog>();
    // A scale below 1 proves that the pop-in is still running. At full size the test would pass
    // without touching the case it is about.
    ASSERT_LT(hub->scale(), 1);
    hub->QX_ShowWigdet(FreeGold_QX_Dialog::kRelief);
    play("wait 1");
    const std::vector<Node*> pages = m_driver.find("QuickPay_QX_Layer");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front()->worldPosition(), (Point{93, -25}));
}

}  // namespace
