/*
 * Runs a table step by step on the tiny world of SimTest and checks when fish, groups, batches,
 * formations, stages and shots come and go. The tests write scripts and batches with known steps,
 * load them and compare the recorded arrivals with steps worked out by hand.
 */
#include "sim/SimTest.h"

using namespace FishSpace;
using namespace testing;

namespace {

using Table = SimTest;

// Writes a script whose frame i is due at step i of the group, so one member arrives per step. Its
// frames name track 1, which has just 5 points.
std::string scriptOf(int frames) {
    std::string text = "1\n";
    for (int i = 1; i <= frames; ++i) text += "(1,1," + std::to_string(i) + ",1,0,0)\n";
    return text;
}

std::vector<int> arrivalSteps(const RecordingTable& table) {
    std::vector<int> steps;
    for (const auto& arrival : table.arrivals) steps.push_back(arrival.step);
    return steps;
}

TEST_F(Table, AFishLeavesAtTheEndOfItsTrackOrOneStepAfterItsDeathButNotWhileFrozen) {
    load();
    table.CreateSingleTrackFish({.mainId = 300, .fishType = 1, .trackId = 1, .bigTrack = true});
    table.CreateSingleTrackFish({.mainId = 301, .fishType = 2, .trackId = 2, .bigTrack = true})->SetFishDead();
    // Only the living fish counts, worth 2; the dead one would add 5.
    EXPECT_EQ(table.GetAllFishScore(), 2);

    // Ten frozen steps are twice the length of track 1, so a fish that swam on would be gone.
    // After them the dead fish leaves at once and the other after its full 5 steps.
    table.step(10, true);
    EXPECT_EQ(table.departures, 0);
    table.step(4);
    EXPECT_EQ(table.departures, 1);
    EXPECT_NE(table.GetFishInfo(300, 0), nullptr);
    table.step();
    EXPECT_THAT(table.getVCFish(), IsEmpty());
}

TEST_F(Table, ARefusedFishCostsNoRecord) {
    load();
    const FishSetup good{.mainId = 300, .fishType = 1, .trackId = 1, .bigTrack = true, .delay = 1000};
    Fish_QX_Base* record = table.CreateSingleTrackFish(good);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(table.CreateSingleTrackFish(good), nullptr) << "its id is taken";
    table.EraseFishFromVC(record);

    // Spoils one field at a time. 1001 is no known type or track, one more than the delay of 1000
    // accepted above, and past the end of a track of 5 points.
    for (auto spoil : {&FishSetup::fishType, &FishSetup::trackId, &FishSetup::delay, &FishSetup::startIndex}) {
        FishSetup bad = good;
        bad.*spoil = 1001;
        EXPECT_EQ(table.AddTrackFish(bad), nullptr);
    }
    // The record freed above is handed out again, so no refused attempt has used it up.
    EXPECT_EQ(table.AddTrackFish(good), record);
}

TEST_F(Table, EveryGroupEndsWithItsLastMember) {
    addListed("script", 1, scriptOf(3));
    addListed("script", 2, scriptOf(40));
    load();
    // A script of 40 frames yields 32 members, the most a group takes, and an unknown script none.
    // The extra 5 steps let the last member swim its whole track, after which the group must be
    // gone too.
    for (const auto& [script, members] : {std::pair(1, 3), {2, 32}, {99, 0}}) {
        table.arrivals.clear();
        table.CreatFish_QX_Group(script, 0, 300);
        table.step(members + 5);
        EXPECT_THAT(table.arrivals, SizeIs(members));
        EXPECT_EQ(table.groupCount(), 0u) << "script " << script;
    }
}

TEST_F(Table, AGroupOutlivesItsFirstMemberAndHonoursItsMask) {
    addListed("script", 1, scriptOf(4));
    load();
    Fish_QX_Group* group = table.CreatFish_QX_Group(1, 2, 300);
    // Bits 0 and 2 admit members 1 and 3. Member 1 is erased as soon as it is there; the group
    // must still go on to bring member 3, and stay while that one swims.
    group->Update(0, 0b0101);
    table.EraseFishFromVC(table.GetFishInfo(300, 1));
    for (int i = 0; i < 3; ++i) group->Update(0, 0b0101);

    ASSERT_THAT(table.getVCFish(), SizeIs(1));
    // The group's track 2 takes the place of track 1 from the frame.
    EXPECT_EQ(table.GetFishInfo(300, 3)->setup().trackId, 2);
    EXPECT_EQ(table.groupCount(), 1u);
}

TEST_F(Table, TheBatchRestsDuringAFormationExceptInRoomFive) {
    addListed("script", 1, scriptOf(2));
    // The formation holds steps 10 to 50. Its script of two members starts at 10 and 15, giving
    // 10, 11, 15 and 16; the start at 10 + 41 falls past its end. Of the batch, steps 9 and 51
    // remain, and the entry on track 0 brings no fish.
    addListed("LineUp", 1, "{10-50}\n(1,0)\n(1,5)\n(1,41)\n");
    addListed("randSwatch", 1, "(2,9,2)\n(2,10,2)\n(2,50,2)\n(2,51,2)\n(2,51,0)\n");
    files["toll.conf"] += "[5]\nTOLL_GATE_CON_TIME=100\n";
    load();
    table.step(60);
    EXPECT_THAT(arrivalSteps(table), ElementsAre(9, 10, 11, 15, 16, 51));
    EXPECT_EQ(table.arrivals[0].setup.mainId, 256);
    EXPECT_TRUE(table.arrivals[1].scripted);

    table.arrivals.clear();
    // Arrivals are stamped from this counter, so it starts again with the level.
    table.steps = 0;
    table.startLevel(5);
    table.step(60);
    EXPECT_THAT(arrivalSteps(table), ElementsAre(9, 10, 50, 51));
}

TEST_F(Table, AStageEndsInAChangeOfSeabedAndFishIdsKeepRising) {
    addListed("randSwatch", 1, "(2,1,2)\n");
    files["toll.conf"] = "[1]\nTOLL_GATE_CON_TIME=2\nTOLL_GATE_BACKGROUND=3,4\n";
    load();
    // The seabeds are 3 and 4, so the one that follows is 7 minus the first.
    const int first = table.getTollGate()->RandBGID(1);
    // The change lasts 200 steps, from 121 to 321. The batch then begins afresh, and its fish gets
    // id 257, not 256 again.
    table.step(330);

    EXPECT_THAT(table.stageChanges, ElementsAre(Pair(121, FieldsAre(true, 7 - first)), Pair(321, FieldsAre(false, 0))));
    EXPECT_THAT(arrivalSteps(table), ElementsAre(1, 322));
    EXPECT_EQ(table.arrivals.back().setup.mainId, 257);
}

TEST_F(Table, ShotsAreKnownBySeatAndId) {
    EXPECT_NE(table.AddShot(0, 1, 10, false), nullptr);
    EXPECT_EQ(table.AddShot(0, 1, 20, false), nullptr);
    table.AddShot(0, 2, 10, false);
    table.AddShot(1, 1, 30, true);
    table.AddShot(1, 2, 40, true);

    // With true, the seat loses all its shots whatever the id; without it, just the shot named
    // goes.
    table.RemoveShot(0, 77, true);
    table.RemoveShot(1, 1);
    EXPECT_THAT(table.liveShots(), ElementsAre(Pointee(FieldsAre(1, 2, 40, true))));
}

}  // namespace
