/*
 * Tests the rewards for sharing: the host's answer to a share reaches the page, which pays coins
 * up to a daily limit for each panel and tells the hub to refresh. The limits follow the server's
 * time, so the fixture sets that before it opens the page, and tests move or clear it.
 */
#include "FreeCoinsPageTest.h"
#include "engine/core/Clock.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/share/Share_QX_Dialog.h"

using namespace engine;

class SharePageTest : public FreeCoinsPageTest {
protected:
    SharePageTest() {
        Date_QX_Helper::setWebTime(Clock::now());
        m_page = openPage(Share_QX_Dialog::create());
        Notification_QX_Center::share()->addObserver(runningScene(), "shareCallback", [this] { ++m_refreshes; });
        // The mark from which "expect coins +N" counts, here 12000.
        play("note coins");
    }

    // "(today's count/limit)" of the panel.
    std::string countOf(std::string_view panel) const { return m_page->widget(panel)->get<Label>("Label")->text(); }

    Share_QX_Dialog* m_page = nullptr;
    int m_refreshes = 0;
};

TEST_F(SharePageTest, EachShareIsPaidUpToItsDailyLimitAndCountsAgainTheNextDay) {
    EXPECT_EQ(countOf("friend"), "(0/1)");
    EXPECT_EQ(countOf("weixin"), "(0/10)");
    // The double tap brings two answers, but the limit of one pays 10000 once.
    play(R"(
        expect text friend/AtlasLabel_Score 10000
        expect text weixin/AtlasLabel_Score 500
        shot share.png
        double tap BtnFriend
        wait 0.5
        expect coins +10000)");
    EXPECT_EQ(countOf("friend"), "(1/1)");
    EXPECT_EQ(lastMessage(), "分享成功，感谢您的支持！");
    play("wait 3");
    EXPECT_EQ(shownCoins(), 22000);

    // One tap more than the limit: ten are paid, 10 * 500 = 5000, which makes 15000 with the
    // friend's share.
    for (int share = 0; share < 11; ++share) play("tap BtnWeiXin\nwait 0.2");
    play("wait 3\nexpect coins +15000");
    EXPECT_EQ(countOf("weixin"), "(10/10)");
    EXPECT_EQ(shownCoins(), 27000);
    // Unpaid answers count too: two from the double tap and eleven here.
    EXPECT_EQ(m_refreshes, 13);

    play(R"(
        skip +1d
        tap BtnFriend
        wait 0.5
        expect coins +25000)");
    EXPECT_EQ(countOf("friend"), "(1/1)");
    EXPECT_EQ(countOf("weixin"), "(0/10)");
}

TEST_F(SharePageTest, AShareThatFailedOrCameWithoutServerTimePaysNothing) {
    m_page->jniCallback(HostResult::kShareWithFriend, "0");
    EXPECT_EQ(lastMessage(), "分享未完成，请再试一次");
    // An answer about something other than a share, which must pay nothing even though it reports
    // "1".
    m_page->jniCallback(HostResult::kAdvert, "1");

    // Zero stands for a server time that is not known, without which a share cannot be assigned to
    // a day.
    Date_QX_Helper::setWebTime(0);
    play("tap BtnFriend\nwait 0.5");
    EXPECT_EQ(lastMessage(), "网络连接异常(0)，请检查网络后重试");
    play("expect coins same");
    EXPECT_EQ(countOf("friend"), "(0/1)");
    // Every answer of the host lets the hub look at its red dots again.
    EXPECT_EQ(m_refreshes, 3);
}
