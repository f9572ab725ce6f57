/*
 * Drives the gift card page from its text field to the player's balance, in two ways. Some tests
 * run a card service on a folder of their own and tap through the page, so that the request, the
 * service's file and the grant are checked together. Others hand a reply straight to the page's
 * callback, to try shapes of reply one by one. The balance starts at 12000 and carries over from
 * step to step within a test, so the order of the steps and table rows matters.
 */
#include <filesystem>

#include "FreeCoinsPageTest.h"
#include "Services/LocalServices.h"
#include "Services/core/JsonFile.h"
#include "activity/card/GiftCardClaim.h"
#include "activity/card/Gift_QX_Dialog.h"
#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/widgets/TextField.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/save/SaveFields.h"
#include "support/FullDisk.h"

using namespace engine;

namespace {

// The page also shows this for a reply whose fields have the wrong shape, not only when there is
// no connection.
constexpr char kFailed[] = "连接服务器失败，请稍后再试";
constexpr char kRedeemed[] = "领取成功！";
constexpr char kUsed[] = "该卡已被使用！";
constexpr char kInvalid[] = "无效的卡号！";

}  // namespace

class CardPageTest : public FreeCoinsPageTest {
protected:
    explicit CardPageTest(bool offline = false) : FreeCoinsPageTest(offline) {
        m_page = openPage(Gift_QX_Dialog::create());
        Notification_QX_Center::share()->addObserver(runningScene(), "UpdateBoxBombCount",
                                                     [this] { ++m_boxBombNotices; });
    }

    // A card service of its own, which knows these cards.
    void startCardService(std::string_view cards) {
        // Kept apart from the "services/" folder, whose cards.json the generator's tests read.
        const std::string folder = Files::writableFolder() + "cards/";
        std::filesystem::create_directories(folder);
        // Written before the service starts, so that it comes up knowing these cards. A failed
        // ASSERT leaves only this function, so a caller that must not go on has to check
        // HasFatalFailure itself.
        ASSERT_TRUE(Files::writePath(folder + "cards.json", cards));
        m_cards = services::LocalServices::start({.dataFolder = folder, .now = Clock::now});
        ASSERT_TRUE(m_cards);
        // The ports belong to the service just started, so the settings have to be pointed at it
        // again after each start.
        Settings::get().useServicesAt(services::LocalServices::kHost, m_cards->tcpPort(), m_cards->httpPort());
    }

    // Sets the text directly instead of typing it, which replaces what an earlier code left in the
    // field and allows an empty code. The first short wait gives the loading dialog time to open,
    // since "closed" would otherwise hold before the request began; the last one gives the message
    // time to appear.
    void redeem(const std::string& code) {
        m_page->widget<TextField>("TextField")->setText(code);
        play("tap Btn_Receive\nwait 0.1\nwithin 3 closed LoadDialog\nwait 0.1");
    }

    Gift_QX_Dialog* m_page = nullptr;
    int m_boxBombNotices = 0;
    std::unique_ptr<services::LocalServices> m_cards;
};

TEST_F(CardPageTest, ACardIsRedeemedOnceByTheRoadItsCodeChooses) {
    startCardService(R"({"GIFT2345": {"coins": 5000, "gems": 0}, "lowhy234": {"coins": 700, "gems": 0},
                         "XHYREST1": {"restore": {"iscore": "5000", "iseabox2": 3}}})");
    play(R"(
        shot card.png
        tap TextField
        type GIFT2345
        wait 0.3
        shot card-typing.png
        tap Btn_Receive
        wait 0.1
        within 3 closed LoadDialog
        expect coins 17000)");
    EXPECT_EQ(lastMessage(), kRedeemed);

    struct Redemption {
        const char* code;
        int64_t coins;
        const char* message;
    };
    // Each row starts from the balance the row above left. A gift adds, so 17000 + 700 = 17700,
    // while a restore replaces the balance and brings it down to 5000. The first row repeats the
    // card that was typed in above, so it is refused and the coins stay at 17000.
    for (const Redemption& redemption : {Redemption{"GIFT2345", 17000, kUsed},
                                         {"lowhy234", 17700, kRedeemed},
                                         {"XHYREST1", 5000, kRedeemed},
                                         {"XHYREST1", 5000, kUsed},
                                         {"NOSUCH22", 5000, kInvalid},
                                         {"", 5000, kInvalid}}) {
        SCOPED_TRACE(redemption.code);
        redeem(redemption.code);
        EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), redemption.coins);
        EXPECT_EQ(lastMessage(), redemption.message);
    }
    // The restore's "iseabox2": 3 arrives as three of prop type 6. The wait gives the coin label
    // time to reach the new balance.
    play("wait 3\nexpect prop 6 3");
    EXPECT_EQ(shownCoins(), 5000);

    // The service knows which device used each card.
    const Json::Value cards = services::JsonFile::read(Files::writableFolder() + "cards/cards.json");
    EXPECT_EQ(cards["XHYREST1"]["used"]["imei"].asString(), JniSink::getIDFA());
    EXPECT_EQ(JniSink::getIDFA().size(), 16u);
}

// The tap shows at once, while the request lands on the writer's thread. A code that cannot reach the disk is a
// claim that could not be saved, not a service that failed: the card is not asked for, and the page is as it was.
TEST_F(CardPageTest, ACodeThatCannotLandSaysSoAndAsksNothing) {
    startCardService(R"({"GIFT2345": {"coins": 5000, "gems": 0}})");
    play("tap TextField\ntype GIFT2345");
    // The button must be dim right after the tap, before the failed write is known; the wait then
    // lets the failure come back to the page.
    onFullDisk([this] { play("tap Btn_Receive\nexpect dim Btn_Receive\nwait 0.1"); });
    EXPECT_EQ(lastMessage(), FileString::getStringByID(StringId::kClaimNotSaved));
    EXPECT_FALSE(isLoading());
    // A claim left open here would be asked for again at the next start, although the player was
    // told that it was not saved.
    EXPECT_FALSE(GiftCardClaim::share()->isOpen());
    // The three seconds give a request that was sent by mistake time to reach the service, so that
    // the missing "used" mark below means something.
    play("expect bright Btn_Receive\nexpect coins 12000\nwait 3");
    const Json::Value cards = services::JsonFile::read(Files::writableFolder() + "cards/cards.json");
    EXPECT_FALSE(cards["GIFT2345"].isMember("used"));

    // With the disk writable again, the saves must finish before the second try. The code is still
    // in the field, so a tap alone redeems it: 12000 + 5000 = 17000.
    ASSERT_TRUE(Files::finishSaves());
    play("tap Btn_Receive\nexpect dim Btn_Receive\nwait 0.1\nwithin 3 closed LoadDialog\nexpect coins 17000");
    EXPECT_EQ(lastMessage(), kRedeemed);
}

TEST_F(CardPageTest, ARepliedGiftIsGrantedOnlyWhenItIsOfItsShape) {
    struct Reply {
        const char* text;
        int64_t coins;
        const char* message;
    };
    // One bad field refuses the whole reply: the third row has a good iScore of 300 beside a
    // negative prop count, and the coins stay at 12000. A gift of 0 still counts as redeemed, and
    // a missing iError is taken as success, as the last row shows with 12000 + 300.
    for (const Reply& reply : {Reply{R"({"iError": 0, "iScore": -300})", 12000, kFailed},
                               {R"({"iError": 0, "iScore": "300"})", 12000, kFailed},
                               {R"({"iError": 0, "iScore": 300, "iSubmarine_2": -1})", 12000, kFailed},
                               {R"([300])", 12000, kFailed},
                               {R"({"iError": 1, "iScore": 300})", 12000, kUsed},
                               {R"({"iError": 2})", 12000, kInvalid},
                               {R"({"iError": 0, "iScore": 0})", 12000, kRedeemed},
                               {R"({"iScore": 300, "iBoxBomb_0": 2})", 12300, kRedeemed}}) {
        SCOPED_TRACE(reply.text);
        // Stands for the dialog that a real request would have open, so that the check below
        // proves that the callback closed it.
        LoadDialog::create();
        m_page->QX_CallBackAsyncHttpRes(reply.text, "", Gift_QX_Dialog::kGiftRequest, 0);
        play("wait 0.1");
        EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), reply.coins);
        EXPECT_EQ(lastMessage(), reply.message);
        EXPECT_FALSE(isLoading());
    }
    // The two of iBoxBomb_0 in the last row; the refused rows added nothing.
    play("expect prop 4 2");

    // What does not parse at all is dropped in silence.
    Pop_QX_Dialog::RemovePopDialog();
    LoadDialog::create();
    m_page->QX_CallBackAsyncHttpRes("<html>", "", Gift_QX_Dialog::kGiftRequest, 0);
    EXPECT_FALSE(isLoading());
}

TEST_F(CardPageTest, ARestoreSetsOnlyWhatItHoldsAndTheWholeBalance) {
    // Counts that differ from zero, so that a restore which cleared the props it does not name
    // would be noticed.
    play("given prop 0 4\ngiven prop 6 1");
    struct Reply {
        const char* text;
        int64_t coins;
        int torpedoes;  // Of prop type 6.
        const char* message;
    };
    // The balance has to be a string of digits: a negative one, a plain number and "5000x" are
    // refused. The fields are checked before any is applied, so "iseabox2": 9 beside a bad imoney
    // leaves the count at 1. A reply without iscore keeps the balance, and one without iseabox2
    // keeps the torpedoes at 3 in the rows that follow. 6000000000 does not fit in 32 bits, so it
    // also proves that the amount is not cut on its way.
    for (const Reply& reply : {Reply{R"({"iError": 0, "iscore": "-5"})", 12000, 1, kFailed},
                               {R"({"iError": 0, "iscore": 5000})", 12000, 1, kFailed},
                               {R"({"iError": 0, "iscore": "5000x"})", 12000, 1, kFailed},
                               {R"({"iError": 0, "iscore": "5000", "iseabox2": 9, "imoney": -1})", 12000, 1, kFailed},
                               {R"({"iError": 0, "iseabox1": 2.5})", 12000, 1, kFailed},
                               {R"({"iError": 1, "iscore": "5000"})", 12000, 1, kUsed},
                               {R"({"iError": 0, "iseabox2": 3})", 12000, 3, kRedeemed},
                               {R"({"iError": 0, "iscore": "6000000000"})", 6'000'000'000, 3, kRedeemed},
                               // Held to what a purse holds, so that the next start reads it.
                               {R"({"iError": 0, "iscore": "2000000000000000000"})", kAmount.high, 3, kRedeemed},
                               {R"({"iError": 0, "iscore": "5000"})", 5000, 3, kRedeemed}}) {
        SCOPED_TRACE(reply.text);
        LoadDialog::create();
        m_page->QX_CallBackAsyncHttpRes(reply.text, "", Gift_QX_Dialog::kRestoreRequest, 0);
        play("wait 0.1");
        EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), reply.coins);
        EXPECT_EQ(SkillPropHelper::share()->GetPropCount(Prop_BoxBomb2), reply.torpedoes);
        EXPECT_EQ(lastMessage(), reply.message);
        EXPECT_FALSE(isLoading());
    }
    // One accepted row carried a prop count; neither the refused rows nor those with coins alone
    // send the notice.
    EXPECT_EQ(m_boxBombNotices, 1);
    // No reply named this prop, so the four given at the start are still there.
    EXPECT_EQ(SkillPropHelper::share()->GetPropCount(Prop_Skill4), 4);
    play("wait 3\nexpect coins 5000");
    EXPECT_EQ(shownCoins(), 5000);

    // A reply that does not parse leaves the wait to run out.
    LoadDialog::create({}, 10);
    // A gift reply that does not parse closes the dialog at once, but here it stays until its own
    // limit of 10 seconds, hence "within 11" below.
    m_page->QX_CallBackAsyncHttpRes("<html>", "", Gift_QX_Dialog::kRestoreRequest, 0);
    EXPECT_TRUE(isLoading());
    play("within 11 closed LoadDialog");
}

// A receiver that never hears the answer, as when the game dies while the service answers.
class DeafReceiver : public WebclientCallback {
public:
    // Takes itself off the client, so that an answer which arrives late is not delivered to a
    // destroyed object.
    ~DeafReceiver() override { KTHttpClient::share()->AsyncGCGameLayerDestory(this); }
    void QX_CallBackAsyncHttpRes(const std::string&, const std::string&, int, int) override {}
};

TEST_F(CardPageTest, ACardWhoseAnswerNeverCameIsAskedForAgainAtTheNextStartAndGivenOnce) {
    startCardService(R"({"GIFT2345": {"coins": 5000, "gems": 0}, "XHYREST1": {"restore": {"iscore": "8000"}}})");
    DeafReceiver deaf;
    // Asks through the claim itself and not through the page, so that the answer goes to the deaf
    // receiver and the claim stays open.
    GiftCardClaim::share()->ask("GIFT2345", [&deaf] { return &deaf; });
    // The request is on disk before the service is asked, and the service has used the card.
    EXPECT_THAT(Files::readSave("GiftCard.dat").value_or(""), testing::HasSubstr(R"("strOpenCode":"GIFT2345")"));
    play("wait 1");
    // The service has answered by now, but nobody took the answer, so nothing is granted yet.
    EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), 12000);

    // Each start asks again while it is open; the service answers this device as it did, once.
    for (int start = 0; start < 3; ++start) {
        // The game's return stands in for a start. The first of the three grants the 5000 and
        // closes the claim; the other two must find nothing to ask for, or the balance would pass
        // 17000.
        postNotification("BackGame");
        play("wait 1");
    }
    EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), 17000);
    EXPECT_FALSE(GiftCardClaim::share()->isOpen());
    // A new request by hand is told that the card is used, even on the device that used it; only a
    // claim still open gets its first answer again.
    redeem("GIFT2345");
    EXPECT_EQ(lastMessage(), kUsed);
    EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), 17000);

    // A restore card too; and another device is told that the card is used.
    GiftCardClaim::share()->ask("XHYREST1", [&deaf] { return &deaf; });
    play("wait 1");
    postNotification("BackGame");
    play("wait 1");
    // Replaced, not added: 17000 becomes 8000.
    EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), 8000);
    // As an operator changes a card by hand: with the service stopped, which leaves its file whole.
    m_cards.reset();
    Json::Value cards =
        parseJson(Files::readPath(Files::writableFolder() + "cards/cards.json").value_or("")).value_or(Json::Value());
    // Makes the card look used by another device, so that the next claim for it is refused.
    cards["XHYREST1"]["used"]["imei"] = "ANOTHERDEVICE123";
    cards.removeMember("#check");  // Which no longer holds.
    startCardService(compactJson(cards));
    // Stops here if the service did not start, as its own ASSERTs end only the helper.
    ASSERT_FALSE(HasFatalFailure());
    GiftCardClaim::share()->ask("XHYREST1", [&deaf] { return &deaf; });
    play("wait 1");
    postNotification("BackGame");
    play("wait 1");
    EXPECT_EQ(FishSpace::Fishes_QX_ManageServer::getRealScore(), 8000);
    // A refusal settles the claim as well, so later starts do not keep asking for a card that
    // cannot be had.
    EXPECT_FALSE(GiftCardClaim::share()->isOpen());
}

TEST_F(CardPageTest, PasteFillsTheFieldAndOnlyAKeyboardOnTheScreenLiftsThePage) {
    JniSink::CopyText("PASTED23");
    play("tap Btn_Paste\nexpect text TextField PASTED23");
    // An empty clipboard must not wipe the code that is already in the field.
    JniSink::CopyText("");
    play("tap Btn_Paste\nexpect text TextField PASTED23");

    const Point rest = m_page->position();
    play("tap TextField\nwait 0.3");
    EXPECT_TRUE(m_page->widget<TextField>("TextField")->isFocused());
    EXPECT_EQ(m_page->position(), rest) << "a desktop's keyboard hides nothing";
    // A touch away from the field takes its focus, so the next tap on it is a fresh one.
    play("touch 40 40\nwait 0.3");

    Input::setScreenKeyboard(true);
    play("tap TextField\nwait 0.3");
    // Lifted by 200 while the field has the focus, and back at rest once a touch elsewhere takes
    // it.
    EXPECT_EQ(m_page->position(), (rest + Point{0, 200}));
    play("touch 40 40\nwait 0.3");
    EXPECT_EQ(m_page->position(), rest);
    EXPECT_FALSE(m_page->widget<TextField>("TextField")->isFocused());
    // The flag is not part of the fixture, so it is put back by hand for the tests that follow.
    Input::setScreenKeyboard(false);
}

class OfflineCardPageTest : public CardPageTest {
protected:
    // The network has to be off from the start, because the base fixtures open the scene and the
    // page while they are constructed.
    OfflineCardPageTest() : CardPageTest(true) {}
};

TEST_F(OfflineCardPageTest, WithoutANetworkThePageSaysSoAndStaysUsable) {
    play(R"(
        tap TextField
        type GIFT2345
        tap Btn_Receive
        wait 0.1
        within 3 closed LoadDialog
        shot card-offline.png
        expect coins 12000)");
    // The wait must end by itself and leave the balance alone; the paste below shows that the page
    // still takes input.
    EXPECT_EQ(lastMessage(), kFailed);
    JniSink::CopyText("PASTED23");
    play("tap Btn_Paste\nexpect text TextField PASTED23");
}
