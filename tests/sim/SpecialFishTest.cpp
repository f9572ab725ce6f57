/*
 * Plays the special fish of the task table: the announced boss, sets that die together, lightning,
 * prize fish and reserved tracks. Each test writes its own kinds with loadWith(), lets the table
 * run or creates the fish directly, and then reports a kill through fishDead(), which returns the
 * score and fills `victims` with the others that die. The task object is shared, so loading sets
 * it up anew for each test.
 */
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "server/protocol/RecordText.h"
#include "sim/SimTest.h"

using namespace FishSpace;
using namespace testing;

namespace {

class SpecialFish : public SimTest {
protected:
    // Replaces the whole task file: a kind not named here does not exist in the test. Files added
    // with addListed() must be in place before, as this ends in load().
    void loadWith(const std::map<int, std::string>& kinds) {
        std::string& text = files["toll1_task.ini"] = "";
        for (const auto& [kind, keys] : kinds) text += '[' + std::to_string(kind) + "]\nPLIST_NAME=a\n" + keys + '\n';
        load();
    }

    Fish_QX_Task& task = *Fish_QX_Task::share();
    std::vector<Fish_QX_Base*> victims;
};

TEST_F(SpecialFish, TheBossIsAnnouncedFourSecondsAheadAndItsFirstKillIsRemembered) {
    // A TIME of 30 seconds is 1200 steps, so the boss comes at 1200 and 2400 and is announced 160
    // steps, or four seconds, earlier. Kind 16 would be due each second, but its RATE of 0 keeps
    // it away.
    loadWith({{FishKind::Boss, "TIME=30\nRATE=100\nLIFE_GOLD_VALUE=300\nFRAME_PREFIX=crab"}, {16, "TIME=1\nRATE=0"}});
    table.step(2400);

    ASSERT_THAT(table.notices, ElementsAre(Key(1040), Key(2240)));
    EXPECT_EQ(recordText(table.notices[1040].name), "crab");
    EXPECT_EQ(table.notices[1040].worth, 300);
    EXPECT_THAT(table.arrivals, ElementsAre(FieldsAre(1200, _, false), FieldsAre(2400, _, false)));

    EXPECT_TRUE(task.isFirstKill(FishKind::Boss));
    // The score is the worth of 300 times the 10 passed in.
    EXPECT_EQ(task.fishDead(FishKind::Boss, 10, victims), 3000);
    // A newly made object knows of the kill too, so the memory of it lies outside the object.
    EXPECT_FALSE(Fish_QX_Task().isFirstKill(FishKind::Boss));
}

TEST_F(SpecialFish, ASetDiesTogetherWithoutTheFishThatTookOverAMembersRecord) {
    loadWith({{FishKind::SetOfThree, "FISHKIND=2"}});
    task.createTaskFish(table, FishKind::SetOfThree);
    const std::vector<Fish_QX_Base*> set = table.getVCFish();
    ASSERT_THAT(set, SizeIs(3));
    EXPECT_EQ(task.GetTaskScore(FishKind::SetOfThree), 15);

    table.EraseFishFromVC(set[0]);
    // The stranger gets the freed record of set[0] and even the same special kind, so neither the
    // pointer nor the kind can tell it from a member.
    const FishSetup stranger{.mainId = 900, .fishType = 1, .trackId = 21, .specialKind = FishKind::SetOfThree};
    ASSERT_EQ(table.CreateSingleTrackFish(stranger), set[0]);
    set[1]->SetFishDead();

    // set[1] is the fish that was shot. Of the set only set[2] is left to die with it, worth 5
    // times 10.
    EXPECT_EQ(task.fishDead(FishKind::SetOfThree, 10, victims), 50);
    EXPECT_THAT(victims, ElementsAre(set[2]));
    EXPECT_EQ(task.GetTaskScore(FishKind::SetOfThree), 0);
}

TEST_F(SpecialFish, LightningChargesItsTypesForEightSecondsOrUntilOneIsKilled) {
    // Each entry is type, step and track. The charge runs from step 400 to 720 and again from 800.
    // So type 2 is charged at 410, 715 and 810 but not at 399 or 725, and type 1 not at all. The
    // kill after step 820 ends the second charge early, which leaves the fish of step 830
    // ordinary.
    addListed("randSwatch", 1, "(2,399,2)\n(2,410,2)\n(1,410,2)\n(2,715,2)\n(2,725,2)\n(2,810,2)\n(2,830,2)\n");
    loadWith({{FishKind::Lightning, "TIME=10\nRATE=100\nFISHKIND=2"}});
    table.step(820);
    // Three charged fish, worth 5 each, times 2.
    EXPECT_EQ(task.fishDead(FishKind::Lightning, 2, victims), 30);
    EXPECT_THAT(victims, SizeIs(3));
    table.step(20);

    std::vector<int> kinds;
    for (const auto& arrival : table.arrivals) kinds.push_back(arrival.setup.specialKind);
    EXPECT_THAT(kinds, ElementsAre(-1, 7, -1, 7, -1, 7, -1));
}

TEST_F(SpecialFish, ATrackIsReservedForAHundredSteps) {
    loadWith({{16, ""}});
    // There are two task tracks, 21 and 22, so the third fish finds none free. After 99 steps both
    // are still taken; the step after that frees them.
    for (int i = 0; i < 3; ++i) task.createTaskFish(table, 16);
    table.step(99);
    task.createTaskFish(table, 16);
    ASSERT_THAT(table.arrivals, SizeIs(2));
    EXPECT_NE(table.arrivals[0].setup.trackId, table.arrivals[1].setup.trackId);

    table.step();
    task.createTaskFish(table, 16);
    EXPECT_THAT(table.arrivals, SizeIs(3));
}

TEST_F(SpecialFish, PrizeFishStayOutOfTheArenaAndTheImmortalOneNeverComes) {
    loadWith({{FishKind::Immortal, ""}, {FishKind::RedBag, ""}});
    task.createTaskFish(table, FishKind::Immortal);
    Match_QX_Helper::share()->setRoom(1);
    task.createTaskFish(table, FishKind::RedBag);
    EXPECT_THAT(table.arrivals, IsEmpty());

    // The same call now succeeds, which shows that it was the room that kept the fish away.
    Match_QX_Helper::share()->setRoom(0);
    task.createTaskFish(table, FishKind::RedBag);
    EXPECT_THAT(table.arrivals, SizeIs(1));
}

TEST_F(SpecialFish, HighKindsAndLongTypeListsStayInBounds) {
    std::string types = "FISHKIND=";
    // The first 20 entries are type 1 and the other 40 type 2. A draw that reached past the
    // twentieth would soon give a 2.
    for (int i = 0; i < 60; ++i) types += i < 20 ? "1," : "2,";
    loadWith({{FishKind::SameBomb, types}, {40, "LIFE_GOLD_VALUE=7"}});

    for (int i = 0; i < 50; ++i) EXPECT_EQ(task.RandTaskFish(FishKind::SameBomb), 1);
    // Kind 40 cannot be opened and its first kill is not tracked, yet it still pays its worth: 7
    // times 3.
    task.setOpen(40, true);
    EXPECT_FALSE(task.isOpen(40));
    EXPECT_EQ(task.fishDead(40, 3, victims), 21);
    EXPECT_FALSE(task.isFirstKill(40));
}

}  // namespace
