// Plays the packaged data of every level.
#include "engine/core/Geometry.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/sim/SimTime.h"
#include "sim/SimTest.h"

using namespace FishSpace;
using namespace testing;

namespace {

constexpr int kTideSteps = 112;  // The screen then has the server erase every fish.
constexpr int kLastLevelWithOrdinaryTask = 28;

// Gives the place of a fish at one index of its track, with the fish's offset added. It seeks on a
// track object of its own, so the fish's progress is untouched. The index must lie on the track,
// as the point is read without a check.
engine::Point placeOf(const FishSetup& fish, int index) {
    FishTrack track(fish.trackId, fish.bigTrack);
    track.seek(index);
    const TrackPoint* point = track.GetNextTrackPoint(true);
    return {point->x + fish.offsetX, point->y + fish.offsetY};
}

// Counts by the simulated position, that is by the centre of a fish: one whose picture only
// reaches into the screen does not count.
int fishOnScreen(const RecordingTable& table) {
    return std::ranges::count_if(table.getVCFish(), [](const Fish_QX_Base* fish) {
        return engine::kScreen.contains(placeOf(fish->setup(), fish->track().index()));
    });
}

class Levels : public EngineTest {
protected:
    // Returns how many fish were on screen in each second, apart from the changes of stage.
    std::vector<int> playStages(RecordingTable& table, size_t stages) {
        std::vector<int> crowd;
        const FishToll_QX_Gate& gate = *table.getTollGate();
        // A stage ends with two messages, one when the change begins and one when it is over,
        // hence two entries for each stage played.
        while (table.stageChanges.size() < 2 * stages) {
            table.step();
            const bool afterTide = !table.stageChanges.empty();
            // No screen is attached to this table, so the loop does the erasing itself. The first
            // stage follows no tide and is left alone.
            if (afterTide && gate.stageTick() == kTideSteps) table.ClearAllElement();
            // The first three seconds are not judged, as the screen is still filling. In a later
            // stage they are counted from the end of the tide, at tick 112.
            const int settled = 3 * kStepsPerSecond + (afterTide ? kTideSteps : 0);
            if (gate.stageTick() % kStepsPerSecond == 0 && gate.stageTick() >= settled && !gate.inTransition()) {
                crowd.push_back(fishOnScreen(table));
            }
        }
        return crowd;
    }

    // Takes a copy because it sorts. With 100 samples it looks at the sorted entries 0, 10, 80 and
    // 99: ten seconds may fall below 30 fish but not below 12, and nineteen may exceed 70 but not
    // 120. There must be at least one sample.
    static void expectLively(std::vector<int> crowd) {
        std::ranges::sort(crowd);
        EXPECT_GE(crowd.front(), 12);
        EXPECT_THAT(crowd[crowd.size() / 10], Ge(30));
        EXPECT_THAT(crowd[crowd.size() * 8 / 10], Le(70));
        EXPECT_LE(crowd.back(), 120);
    }

    // A fish whose track began or ended on the screen would pop up or vanish in plain view. The
    // fish's offset counts too, since it can shift an end of the track into the screen.
    static void expectAllComeAndGoOffScreen(const RecordingTable& table) {
        for (const auto& [step, fish, scripted] : table.arrivals) {
            const int last = FishTrack(fish.trackId, fish.bigTrack).GetTrackPointSize() - 1;
            ASSERT_FALSE(engine::kScreen.contains(placeOf(fish, 0))) << "track " << fish.trackId;
            ASSERT_FALSE(engine::kScreen.contains(placeOf(fish, last))) << "track " << fish.trackId;
        }
    }
};

TEST_F(Levels, EachRunsTwoLivelyStagesInWhichItsTaskFishSwims) {
    loadSimulationData(1);
    for (int level = 1; level <= 30; level = level == 5 ? 11 : level + 1) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The fish tables are shared by all tables, so they must be switched to the level before a
        // table starts it. Tracks, scripts and batches serve every level and were loaded once
        // above.
        FishConfInfo::InitConfInfo(level);
        Fish_QX_Task::share()->readConfig(level);
        RecordingTable table;
        table.startLevel(level);
        expectLively(playStages(table, 2));
        expectAllComeAndGoOffScreen(table);

        std::set<int> types, kinds;
        for (const auto& [step, fish, scripted] : table.arrivals) {
            // Special fish are kept out of the types: they carry a fish type too and could hide
            // that the ordinary fish of that type never came.
            if (fish.specialKind == FishKind::Ordinary) types.insert(fish.fishType);
            kinds.insert(fish.specialKind);
        }
        EXPECT_THAT(types, SizeIs(FishConfInfo::smallFish().size() + FishConfInfo::bigFish().size()));
        EXPECT_THAT(kinds, Contains(FishKind::Boss));
        if (level < ThroughTask_QX_Helper::kFirstLadderLevel) continue;
        EXPECT_EQ(Fish_QX_Task::share()->getFishInfo(FishKind::RedBag), nullptr);
        // Up to level 28 the fish asked for is one of the level's ordinary types; above that its
        // number is a special kind.
        EXPECT_THAT(level <= kLastLevelWithOrdinaryTask ? types : kinds,
                    Contains(ThroughTask_QX_Helper::share()->getThroughTaskInfo(level)->FishType));
    }
}

TEST_F(Levels, EveryBatchAndFormationNamesOnlyFishThatCanSwim) {
    loadSimulationData(1);
    // Tries a type and track on a fresh fish, as the simulation would. The circles are checked as
    // well, because a fish without them could not be hit. A failed ASSERT leaves only this lambda,
    // so the remaining entries are still tried.
    const auto expectCanSwim = [](int type, int trackId, bool bigTrack) {
        Fish_QX_Base fish;
        ASSERT_TRUE(trackId != 0 && fish.SetFishInfo({.fishType = type, .trackId = trackId, .bigTrack = bigTrack}))
            << "type " << type << " on track " << trackId;
        ASSERT_THAT(fish.typeInfo().circles, Not(IsEmpty()));
    };

    std::vector<ScriptFrame> frames;
    for (int batch = 1; FishRandSwatch::JudgeIfHaveFish(batch, 1); ++batch) {
        // Batches and lines are numbered from 1, and the first number without an entry ends each
        // loop.
        for (int line = 1; const FishInSwatch* entry = FishRandSwatch::JudgeIfHaveFish(batch, line); ++line) {
            if (entry->fishType != FishInSwatch::kGroup) {
                expectCanSwim(entry->fishType, entry->trackOrScriptId, true);
                continue;
            }
            ASSERT_TRUE(FishScript::GetScriptInfoByID(entry->trackOrScriptId, frames));
            // The members of a group swim on the group's track, not on the one named in their
            // frame.
            for (const ScriptFrame& frame : frames) expectCanSwim(frame.fishType, entry->groupTrackId, frame.bigTrack);
        }
    }

    int showpieces = 0;
    for (FishLineup lineup;; ++showpieces) {
        frames.clear();
        lineup.Reset(showpieces + 1, 0);
        bool active = false;
        // Plays three minutes of the formation and relies on Update() adding to `frames`, not
        // replacing them. A number that yields no frame at all is taken as the end of the
        // formations.
        for (int step = 0; step < 180 * kStepsPerSecond; ++step) lineup.Update(active, frames);
        if (frames.empty()) break;
        for (const ScriptFrame& frame : frames) expectCanSwim(frame.fishType, frame.trackId, frame.bigTrack);
    }
    // Without this, a loop that found no formation would pass.
    EXPECT_GE(showpieces, 5);
}

}  // namespace
