/*
 * Puts notices, prizes, coin columns, banners and task panels on the HUD, plays scripted seconds,
 * and checks what then stands on the screen. A test sets the model or server state first, calls
 * the HUD or posts a notification, and looks only after some time has been played. The tests of
 * the screen's middle go through BigMoments, where a moment holds its place until a matching end
 * or a time limit lets go. The coin column tests share geometry helpers that turn the first
 * collision into text, so an empty string means that nothing overlaps.
 */
#include <gmock/gmock.h>

#include "QX_GameView/coins/Gold_QX_Superposition.h"
#include "QX_GameView/hud/BigMoments.h"
#include "QX_GameView/hud/notices/Notice_QX_Layer.h"
#include "QX_GameView/hud/notices/PlayerTicker.h"
#include "QX_GameView/hud/notices/Time_QX_Countdown.h"
#include "engine/core/Clock.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "hud/HudTest.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/medal/MedalInfo.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/TimeTask_QX_Helper.h"
#include "server/core/ServerTimerId.h"
#include "server/protocol/LobbyRecords.h"
#include "server/sim/FishKind.h"
#include "support/ClaimWatch.h"
#include "support/FullDisk.h"

using namespace engine;
using namespace FishSpace;

namespace {

using NoticesTest = HudTest;

TEST_F(NoticesTest, EveryEffectAndBannerRemovesItself) {
    // The baseline is taken before the first effect. Every call below may add children, and the
    // last line passes only if all of them have gone without being removed by the test.
    const size_t before = m_hud->childCount();
    m_hud->addRoundEffect(0, FishKind::SetOfThree, 9999, 100, false, 12000);
    m_hud->addRoundEffect(1, FishKind::Boss, 10000, 100, false, 0);
    m_hud->addRoundEffect(2, FishKind::Ordinary, 60, 0, true, 0);
    m_hud->addScoreNum(3, {400, 400}, 20, false, 400);
    m_hud->flyPrize(DropPrize::RScore, ownSeat(), {560, 240}, 50);
    m_hud->AddBaoJiEffect({300, 400}, true);
    m_hud->tideNotice();
    // The same tip is asked for twice on purpose: the script expects one Game_QX_Tips, so a repeat
    // must not stack a second copy.
    m_hud->addTip({500, 80}, "金币不足，请先获取金币");
    m_hud->addTip({500, 80}, "金币不足，请先获取金币");
    play("expect count Game_QX_Tips 1\nwait 1.2\nshot effects.png\nwait 5");
    m_hud->taskNotice(FishKind::Boss, 3);
    m_hud->taskNotice(FishKind::Lightning, 30);
    play("wait 1.2\nshot boss-notice.png");
    m_hud->specialNotice();
    m_hud->createNotice()->chestNotice(4, 5, 0, 800);
    // A count from 3 reads 00:02 after 1.1 s. The 5 s that follow outlast the rest of it, so it
    // must be gone before the children are counted again.
    m_hud->createTime()->createCount(Time_QX_Countdown::kToCatch, 3, {300, 300});
    play("wait 1.1\nexpect says 00:02\nwait 5");
    EXPECT_EQ(m_hud->childCount(), before);
}

// News 1 is ended by hand and news 2 takes over at once. News 2 is never ended: it still holds the
// middle after 14 s and has lost it by 16 s, when news 3 starts. The time limit therefore has to
// lie between those two waits.
TEST_F(NoticesTest, NewsTakesTheMiddleInTurnAndNewsThatNeverEndsLetsGoInTheEnd) {
    using Place = BigMoments::Place;
    std::vector<int> started;
    // The number is captured by value because the second and third callbacks run after the loop is
    // over, when its counter no longer exists.
    for (int moment = 1; moment <= 3; ++moment)
        BigMoments::beginNews(Place::Centre, [&, moment] { started.push_back(moment); }, {});
    EXPECT_THAT(started, testing::ElementsAre(1));
    BigMoments::end(Place::Centre, BigMoments::Whose::News);
    EXPECT_THAT(started, testing::ElementsAre(1, 2));
    play("wait 14");
    EXPECT_THAT(started, testing::ElementsAre(1, 2));
    play("wait 2");
    EXPECT_THAT(started, testing::ElementsAre(1, 2, 3));
    BigMoments::end(Place::Centre, BigMoments::Whose::News);
    // Ending the last news with nothing left in the queue must free the place, not leave it held
    // by nobody.
    EXPECT_FALSE(BigMoments::current()->holds(Place::Centre));
}

// Three things hold the middle here: two begins and one timed hold of a second. The cut medal
// comes back only when all three are over, and it comes before the task, which was queued behind
// it.
TEST_F(NoticesTest, ThePlayersOwnMomentsStartAtOnceAndCutTheNewsShortUntilTheLastIsOver) {
    using Place = BigMoments::Place;
    using Whose = BigMoments::Whose;
    std::vector<std::string> seen;
    // Both callbacks take the name by value, since they can run long after this call has returned
    // and its argument is gone. The second one runs when the player's own moment cuts the news
    // off.
    const auto news = [&](const std::string& name) {
        BigMoments::beginNews(
            Place::Centre, [&, name] { seen.push_back(name); }, [&, name] { seen.push_back("cut " + name); });
    };
    news("medal");
    news("task");
    BigMoments::begin(Place::Centre, [&] { seen.push_back("submarine"); });
    BigMoments::holdFor(Place::Centre, 1);
    // The torpedo starts although the submarine has not ended: the player's own moments do not
    // queue behind each other. Each begin still needs its own end, which is why two follow.
    BigMoments::begin(Place::Centre, [&] { seen.push_back("torpedo"); });
    // An end that is not its own leaves the news waiting.
    BigMoments::end(Place::Centre, Whose::News);
    BigMoments::end(Place::Centre, Whose::Own);
    BigMoments::end(Place::Centre, Whose::Own);
    // Both own ends have been given, yet the medal is not back, because the hold of one second is
    // still running. The wait of 1.1 s below takes it past its end.
    EXPECT_THAT(seen, testing::ElementsAre("medal", "cut medal", "submarine", "torpedo"));
    play("wait 1.1");
    EXPECT_THAT(seen, testing::ElementsAre("medal", "cut medal", "submarine", "torpedo", "medal"));
    BigMoments::end(Place::Centre, Whose::News);
    // The medal ran again from its start callback and needed an end of its own before the task
    // could begin.
    EXPECT_EQ(seen.back(), "task");
}

TEST_F(NoticesTest, APrizeRisingInTheMiddleKeepsTheNewsWaitingAndGivesWayToASubmarine) {
    bool newsShown = false;
    // The prize takes the middle without any begin in this test, so the news queued on the next
    // line finds the place occupied.
    m_hud->flyPrize(DropPrize::RScore, ownSeat(), kScreenCentre, 260);
    BigMoments::beginNews(BigMoments::Place::Centre, [&] { newsShown = true; }, {});
    play("wait 1\nexpect shown MiddlePrize");
    EXPECT_FALSE(newsShown);
    // This moment draws nothing; taking the place is enough to send the rising prize away within
    // half a second.
    BigMoments::begin(BigMoments::Place::Centre, [] {});
    play("within 0.5 closed MiddlePrize");
    BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::Own);
    play("wait 3.1");
    EXPECT_TRUE(newsShown);
}

// As a gold torpedo pays: the R-score is saved at once, and the seat shows it once the ticket has come down to it.
TEST_F(NoticesTest, AnRScoreTicketInTheMiddleShowsAboveTheFlyingCoinsAndTheSeatCountsUpWhenItLands) {
    if (!m_driver.find("OwnSeat/RScore").size()) GTEST_SKIP() << "this channel shows no R-score";
    // The text is copied before the model changes, so that the later comparison tells an old
    // figure from one already raised by 260.
    const std::string before = textOf(m_driver.showing("OwnSeat/RScore"));
    ASSERT_TRUE(Exchange_QX_Helper::share()->addRScore(260));
    m_hud->flyPrize(DropPrize::RScore, ownSeat(), kScreenCentre, 260);
    play("wait 1");
    const Node* ticket = m_driver.showing("MiddlePrize");
    const Node* coins = m_driver.showing("GoldIcon_QX_Layer");
    // The z orders are compared only after both nodes are known to have the same parent, as they
    // would not tell which is drawn on top across different branches.
    ASSERT_EQ(ticket->parent(), coins->parent());
    EXPECT_GT(ticket->zOrder(), coins->zOrder());
    // By now 2.5 s have been played since the prize set off. The model already holds the 260 more,
    // but the seat must go on showing the old figure until the ticket lands.
    play("wait 1.5");
    EXPECT_EQ(textOf(m_driver.showing("OwnSeat/RScore")), before) << "the ticket is still on its way";
    play("within 3 closed MiddlePrize\nwait 1\nexpect label OwnSeat/RScore rscore");
}

TEST_F(NoticesTest, CoinColumnsWaitForTheirRowToMoveOnRatherThanStandUnderTheTimeBag) {
    const Node* bag = m_driver.showing("Btn_TimeBag");
    ASSERT_EQ(ownSeat(), 0) << "the own row grows towards the bag";
    // Only the horizontal distance counts: a column is under the bag when its centre is less than
    // half the bag's width from the bag's centre, at whatever height.
    const auto underBag = [bag](const Node* column) {
        return std::abs(column->worldPosition().x - bag->worldPosition().x) < bag->size().width / 2;
    };
    for (int catches = 0; catches < 6; ++catches) m_hud->addGold_QX_Superposition(ownSeat(), 20, 600);
    int seen = 0;
    // 80 steps of 0.25 s make 20 s, long enough for all six columns to come and go. Looking at
    // every step catches a column that stands under the bag only for a moment.
    for (int step = 0; step < 80; ++step) {
        play("wait 0.25");
        const auto columns = m_hud->childrenOfType<Gold_QX_Superposition>();
        seen = std::max<int>(seen, static_cast<int>(columns.size()));
        for (const Gold_QX_Superposition* column : columns) EXPECT_FALSE(underBag(column)) << step;
    }
    // Without this the test would pass with no column on the screen at all, as the loop above
    // would have nothing to check.
    EXPECT_GE(seen, 2);
    EXPECT_EQ(m_hud->childrenOfType<Gold_QX_Superposition>().size(), 0u) << "every one has come and gone";
}

TEST_F(NoticesTest, TheWinningsOnNeighbouringCoinColumnsNeverPrintOverEachOther) {
    // Each column a little shorter than the one before: every other label would stand level with its neighbour's.
    constexpr std::array kCoins{45, 40, 35, 30, 25, 20, 15, 10};
    // Goes with kCoins by index. The figures run from two digits (60) to five (20000), so wide and
    // narrow labels stand side by side.
    constexpr std::array kWinnings{1000, 100, 1800, 800, 20000, 60, 600, 1000};
    for (size_t i = 0; i < kCoins.size(); ++i) m_hud->addGold_QX_Superposition(ownSeat(), kCoins[i], kWinnings[i]);
    play("apart 12 Gold_QX_Superposition/DigitLabel");
}

// What a coin column shows: its coins, as far as they have grown, and its winnings.
std::vector<Rect> columnParts(const Gold_QX_Superposition* column) {
    std::vector<Rect> parts;
    // A hidden or fully transparent column covers nothing, so it has no parts that could collide.
    if (!column->isVisible() || column->opacity() == 0) return parts;
    for (const Node* part : column->children()) {
        Rect area = part->worldBounds();
        // A stack's bounds are those of its full picture, while only the grown share is drawn.
        // Scaling the height and leaving y alone keeps the lower part; without this a column just
        // starting would collide with things above it.
        if (const auto* stack = dynamic_cast<const ProgressTimer*>(part)) area.height *= stack->percent() / 100;
        if (part->isVisible() && area.width > 0 && area.height > 0) parts.push_back(area);
    }
    return parts;
}

// True only if the areas share more than 2 units on both axes. Spans of 0 to 10 and 8 to 20 share
// 10 - 8 = 2 and merely touch; with 7 in place of 8 they share 3 and count. Areas that lie apart
// give a negative share.
bool overlap(const Rect& a, const Rect& b) {
    constexpr float kTouching = 2;
    return std::min(a.right(), b.right()) - std::max(a.x, b.x) > kTouching &&
           std::min(a.top(), b.top()) - std::max(a.y, b.y) > kTouching;
}

// The first thing that a coin column stands over: another column, a big catch's plate or a panel of the seat or the
// sides; empty when there is none.
std::string where(const Rect& area) {
    return formatText("(%.0f,%.0f %.0fx%.0f)", area.x, area.y, area.width, area.height);
}

// Returns a sentence instead of a bool so that a failed comparison with "" prints which two things
// met and where.
std::string columnOverlap(Driver& driver, UIGame_QX_Layer* hud) {
    // Measured afresh on every call, because a plate comes, changes size and goes while the
    // columns are running.
    std::vector<std::pair<std::string, Rect>> fixed;
    for (const char* name : {"CatchPlate", "OwnSeat/Ground", "Btn_TimeBag", "TimeBag_Text", "Menu_Left/Ground",
                             "Menu_Right/Ground", "Btn_FirstPay", "Btn_CannonDown", "Btn_CannonUp"}) {
        for (const Node* node : driver.find(name)) {
            if (node->isShowing() && node->opacity() > 0) fixed.emplace_back(name, node->worldBounds());
        }
    }
    const auto columns = hud->childrenOfType<Gold_QX_Superposition>();
    for (size_t i = 0; i < columns.size(); ++i) {
        for (const Rect& part : columnParts(columns[i])) {
            for (const auto& [name, area] : fixed) {
                if (overlap(part, area)) return "a column " + where(part) + " over " + name + " " + where(area);
            }
            // Starting at i + 1 compares each pair once and never a column with itself, whose
            // coins and winnings may lie close together.
            for (size_t j = i + 1; j < columns.size(); ++j) {
                for (const Rect& other : columnParts(columns[j])) {
                    if (overlap(part, other)) return "columns over each other: " + where(part) + " " + where(other);
                }
            }
        }
    }
    return {};
}

// From one digit to seven, and columns from a single coin to a full one, with a big catch's plate coming up among them.
void playCoinColumnsAmongAPlate(Driver& driver, UIGame_QX_Layer* hud, uint16_t seat) {
    constexpr std::array kCoins{62, 3, 40, 12, 62, 1, 30, 62, 20, 50};
    constexpr std::array kWinnings{1200, 9, 150000, 1200, 9999999, 60, 45000, 800, 1200, 200000};
    // Plays the given time in steps of 0.05 s and stops at the first collision, so the screen
    // stays as it was when the fault was found. An empty result means that the whole time passed
    // without one.
    const auto watch = [&driver, hud](float seconds) {
        std::string fault;
        for (float played = 0; played < seconds && fault.empty(); played += 0.05f) {
            driver.play("wait 0.05");
            fault = columnOverlap(driver, hud);
        }
        return fault;
    };
    for (size_t i = 0; i < kCoins.size(); ++i) {
        hud->addGold_QX_Superposition(seat, kCoins[i], kWinnings[i]);
        // A plate comes up large and settles in 0.35 s.
        if (i == 4) hud->addRoundEffect(seat, FishKind::Ordinary, 60, 1, false, 0);
        if (i == 7) hud->addRoundEffect(seat, FishKind::Boss, 30'000, 100, false, 0);
        // The wait covers the 0.35 s in which a plate settles, so its passing larger size is not
        // held against the columns.
        if (i == 4 || i == 7) driver.play("wait 0.4");
        // A failed ASSERT returns from this helper only, and needs it to return void. The calling
        // tests do nothing after it, so no later step runs on a broken screen.
        ASSERT_EQ(watch(0.4f), "") << "after column " << i;
    }
    ASSERT_EQ(watch(20), "");
    EXPECT_EQ(hud->childrenOfType<Gold_QX_Superposition>().size(), 0u);
}

TEST_F(NoticesTest, CoinColumnsStandClearOfEachOtherThePlateAndThePanels) {
    playCoinColumnsAmongAPlate(m_driver, m_hud, ownSeat());
}

// The own seat on the right, whose row grows the other way.
class RightSeatTest : public HudTest {
protected:
    RightSeatTest() : HudTest(2, 4) {}
};

TEST_F(RightSeatTest, CoinColumnsStandClearOfEachOtherThePlateAndThePanels) {
    // Makes sure that the fixture really seats the player on the other side; otherwise this could
    // repeat the run of the first seat unnoticed.
    ASSERT_EQ(ownSeat(), 1);
    playCoinColumnsAmongAPlate(m_driver, m_hud, ownSeat());
}

// A sweep that catches a fish every few frames around the same place.
TEST_F(NoticesTest, TheNumbersOfManyCatchesTogetherStandClearOfEachOther) {
    const auto overlapping = [this] {
        std::vector<Rect> shown;
        for (const Node* figure : m_driver.find("CatchFigure")) {
            if (figure->isShowing() && figure->opacity() > 0) shown.push_back(figure->worldBounds());
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (overlap(shown[i], shown[j])) return where(shown[i]) + " " + where(shown[j]);
            }
        }
        // Written out as a string because the lambda's return type is deduced, and empty braces
        // would give it no type.
        return std::string();
    };
    std::string fault;
    for (int catchNumber = 0; catchNumber < 40 && fault.empty(); ++catchNumber) {
        // Scatters the catches over 90 by 70 units, the same way in each run. Catch 3 gives 111 %
        // 90 = 21 and 69 % 70 = 69, so it stands at (561, 349).
        const Point at{540.0f + static_cast<float>(catchNumber * 37 % 90),
                       280.0f + static_cast<float>(catchNumber * 23 % 70)};
        m_hud->addScoreNum(ownSeat(), at, catchNumber % 3 == 0 ? 40 : 5, false, catchNumber % 3 == 0 ? 2000 : 60);
        // Three steps of 0.034 s put about a tenth of a second between catches, so the numbers of
        // earlier ones are still up when the next appears.
        for (int frame = 0; frame < 3 && fault.empty(); ++frame) {
            play("wait 0.034");
            fault = overlapping();
        }
    }
    EXPECT_EQ(fault, "");
    play("shot sweep-numbers.png");
}

TEST_F(NoticesTest, ATimedTaskKeepsItsClockThroughUpdatesAndLeavesWhenItIsOver) {
    // The room's own task makes way for this one.
    FishSpace::Fishes_QX_ManageServer::share()->KillTimer(ServerTimerId::TimedTask);
    m_hud->FinishTimeTask(TimeTask_QX_Helper::share()->task());
    // Gives the finished panel time to leave before the test's own task is sent.
    run(5);
    Exchange_QX_Helper::share()->setIsOpenTask(true);
    postNotification("UpdateRoomNameInfo");
    OneTaskInfo task{.fishType = 5, .target = 12, .reward = 8000, .secondsLeft = 65};
    m_hud->UpdateTimeTaskInfo(task);
    play("expect text TimeTask_Clock 01:05\nwait 20.5");
    // Only the count changes; secondsLeft still says 65. The clock must read 00:45 all the same,
    // as 44.5 s are left of the first 65, so an update must not start it again.
    task.count = 4;
    m_hud->UpdateTimeTaskInfo(task);
    play("expect text TimeTask_Clock 00:45\nexpect text TimeTask/Count 4/12\nshot timed-task.png");
    const Node* panel = m_hud->get("TimeTask");
    EXPECT_TRUE(kScreen.contains(panel->worldPosition()));
    // With the 20.5 s before, 68.5 s have passed, more than the 65 of the task. The panel must
    // then lie wholly above the screen's top edge.
    run(48);
    EXPECT_GE(panel->worldBounds().y, kScreen.top());

    // The same record is taken as a new task once the old one has left, and this time its clock
    // does start from 65 s.
    m_hud->UpdateTimeTaskInfo(task);
    play("expect text TimeTask_Clock 01:05\nwait 5");
    m_hud->FinishTimeTask(task);
    play("wait 1.5\nexpect says 8000\nshot timed-task-won.png");
    EXPECT_GE(panel->worldBounds().y, kScreen.top());
}

TEST_F(NoticesTest, MedalTasksDoneTogetherShareOneBannerAndWaitForThePlayersOwnMoments) {
    // Posted without any time played between them, so the two medals must come out as one banner
    // that counts 2.
    postNotification("MedalFinish", MedalInfo{.iTarget = 5'000'000, .cbKind = MedalKind::CatchCoins});
    postNotification("MedalFinish", MedalInfo{.iTarget = 2, .cbKind = MedalKind::Torpedo});
    play("wait 0.5\nexpect says 2项成就\nexpect count Achievement 1");
    postNotification("MedalFinish", MedalInfo{.iTarget = 20, .cbKind = MedalKind::FishWorth});
    // It waits until the one before has flown off to the seat, and is then told alone.
    play(R"(
        wait 0.5
        expect count Achievement 1
        within 8 says 捕获一只20分的鱼
        expect count Achievement 1
        shot medal-tasks.png)");
    // A moment of the player's own takes the banner away at once; it comes again when that is over, together with
    // the medal that was done meanwhile.
    BigMoments::begin(BigMoments::Place::Centre, [] {});
    // Done while the middle is taken. The banner that was cut off and this medal are told together
    // afterwards, which makes 2 again.
    postNotification("MedalFinish", MedalInfo{.iTarget = 2, .cbKind = MedalKind::Torpedo});
    play("expect count Achievement 0\nwait 5\nexpect count Achievement 0");
    BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::Own);
    play(R"(
        within 1 says 2项成就
        wait 10
        expect count Achievement 0
        expect count AchievementBanners/Skeleton 0)");
}

TEST_F(NoticesTest, TheDailyTaskButtonShowsOnlyWhileAFinishedBoxWaits) {
    std::array<OneTaskInfo, 3> parts{{{.finished = true}, {.finished = true}, {}}};
    m_hud->UpdateEveryDayTask(parts, 100, 1, true, false);
    play("expect hidden Btn_DailyTasks");
    // Two finished parts of three were not enough for the button; the third one brings it up. The
    // last call differs only in its final argument, which hides it again.
    parts[2].finished = true;
    m_hud->UpdateEveryDayTask(parts, 100, 1, true, false);
    play("expect touchable Btn_DailyTasks");
    m_hud->UpdateEveryDayTask(parts, 100, 1, true, true);
    play("expect hidden Btn_DailyTasks");
}

// A ladder level, which has a day task.
class DayTaskTest : public HudTest {
protected:
    DayTaskTest() : HudTest(11) {}
};

// The board that opens the day task's box shows its prize, so it opens once the server has paid the box and the prize
// is on the disk; on a full disk no board opens and the player is told.
TEST_F(DayTaskTest, TheBoardOpensOnceItsBoxIsOnTheDisk) {
    Fishes_QX_ManageServer& server = *Fishes_QX_ManageServer::share();
    // The mode belongs to the shared server object, so it is set back at the end for the tests
    // that follow.
    server.setMode(Fishes_QX_ManageServer::Mode::Table);
    EveryDayTask_QX_Helper* tasks = EveryDayTask_QX_Helper::share();
    const int level = g_GlobalUnits.m_currentToll;
    Date_QX_Helper::setWebTime(Clock::now());
    // The round with room comes first and shows that the claim works; the second repeats it with
    // nothing changed but the disk.
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "room");
        tasks->init(level);
        tasks->QX_updateTime();
        EveryDayTaskInfo* task = tasks->findTask(level);
        ASSERT_NE(task, nullptr);
        for (OneTaskInfo& part : task->taskInfo) part = {.finished = true, .fishType = 1, .target = 1, .count = 1};
        task->bReceive = false;
        task->iDiamond = 60;
        tasks->save();
        tasks->sendTaskInfo();
        // The prepared task must be on the disk before the limit applies, so that only the claim's
        // own writes can fail.
        ASSERT_TRUE(Files::finishSaves());
        const int64_t pearls = Fishes_QX_ManageServer::getRealPearl();
        const ClaimSeen seen = onFullDisk(
            [&] {
                // The tap is made inside the callback, because the claim has to start while the
                // disk limit is in force.
                play("wait 1\ntap Btn_DailyTasks");
                return watchClaim([this] { play("wait 0.017"); },
                                  [this] { return !m_driver.find("EveryTask_QX_Layer").empty(); },
                                  {"EveryDayTask1.dat", "UserDefaults.json"}, 5 * 60);
            },
            fullDisk ? 0 : RLIM_INFINITY);
        // The server counts the 60 pearls in both rounds. A full disk holds back the board, not
        // the balance.
        EXPECT_EQ(Fishes_QX_ManageServer::getRealPearl(), pearls + 60);
        EXPECT_EQ(seen.shown, !fullDisk);
        EXPECT_EQ(seen.landedFirst, !fullDisk);
        EXPECT_EQ(seen.told, fullDisk);
        Pop_QX_Dialog::RemoveSimpleMsg();
        play("dismiss\nwait 1");
        // Leaves no write pending, so the second round's delayed saves do not run into whatever
        // comes next.
        EXPECT_TRUE(Files::finishSaves());
    }
    server.setMode(Fishes_QX_ManageServer::Mode::None);
}

TEST_F(NoticesTest, TheReliefBubbleCountsDownAndGoesOnceThereAreCoinsAgain) {
    setCoins(0);
    m_hud->SetFreeTime(3);
    m_hud->ShowFreeTimeInfo(false);
    // After 1.5 of the 3 s the clock reads 00:02, as a part of a second counts as a whole one, and
    // the bubble takes no touch. After 4.5 s the time is up and it can be tapped.
    play(
        "wait 1.5\nexpect text Relief/Clock 00:02\nexpect untouchable Relief\nshot relief.png\nwait 3\nexpect "
        "touchable Relief");
    setCoins(10);
    run(1.1f);
    EXPECT_FALSE(m_hud->CheckOpenFreeTime());
}

TEST_F(NoticesTest, TheTickerSkipsLinesThatItCannotFill) {
    using Kind = PlayerTicker::Kind;
    EXPECT_TRUE(PlayerTicker::composeLine(Kind::BossCaught, {}).empty());
    EXPECT_FALSE(PlayerTicker::composeLine(Kind::SelfEntered, {}).empty());
    std::set<Kind> kinds;
    // The draw is random, so 500 tries give each kind ample chance to turn up. The match is exact:
    // a missing kind fails, and so does an extra one such as SelfEntered.
    for (int draw = 0; draw < 500; ++draw) kinds.insert(PlayerTicker::drawKind(false));
    EXPECT_THAT(kinds,
                testing::UnorderedElementsAre(Kind::BossCaught, Kind::SuperProp, Kind::Newcomer, Kind::VipRaised));
    play("within 25 shown PlayNotice\nwithin 13 hidden PlayNotice\nwithin 31 shown PlayNotice");
}

}  // namespace
