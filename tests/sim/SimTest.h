// A table without a screen, which records what the simulation tells it, and a tiny world of hand-written data.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "server/protocol/DataSink.h"
#include "server/protocol/Fish_QX_Callback.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"
#include "server/sim/Fishes_QX_Manage.h"
#include "support/EngineTest.h"

// Acts as its own callback and data sink, so all that the simulation reports ends up in the fields
// below, stamped with the step in which it happened.
class RecordingTable : public FishSpace::Fishes_QX_Manage, public Fish_QX_Callback, public DataSink {
public:
    struct Arrival {
        int step;
        FishSpace::FishSetup setup;
        bool scripted;
    };

    RecordingTable() { Init(this, this); }

    // The counter goes up before the update, so what happens in the first update is recorded as
    // step 1. Frozen steps count as well.
    void step(int count = 1, bool freeze = false) {
        for (int i = 0; i < count; ++i) {
            ++steps;
            Update(0, freeze);
        }
    }

    // A test may set this back to 0 when it starts another level on the same table.
    int steps = 0;
    int departures = 0;
    std::vector<Arrival> arrivals;
    std::map<int, CMD_S_TaskNotice> notices;  // By step, as are the next.
    std::map<int, CMD_S_StageBackground> stageChanges;

private:
    void QX_createFish(FishSpace::Fish_QX_Base* fish, bool scripted) override {
        // The setup is copied because the record behind the pointer can be given to another fish
        // later.
        arrivals.push_back({steps, fish->setup(), scripted});
    }
    void QX_freeFish(FishSpace::Fish_QX_Base*) override { ++departures; }
    void QX_onScoreEvent(const ChangeScore&) override {}
    void QX_onDataEvent(GameReply sub, Payload data) override {
        // The message is copied out of the payload. A second one of the same kind in the same step
        // would replace the first.
        if (sub == GameReply::TaskNotice) notices[steps] = *data.as<CMD_S_TaskNotice>();
        if (sub == GameReply::StageBackground) stageChanges[steps] = *data.as<CMD_S_StageBackground>();
    }
};

// Fills the data that all tables share. Only the last two calls depend on the level, so a test
// that changes level repeats just those.
inline void loadSimulationData(int level) {
    FishSpace::FishTrack::LoadAllTrackData();
    FishSpace::FishScript::LoadAllScriptData();
    FishSpace::FishLineup::LoadAllFishLieupData();
    FishSpace::FishRandSwatch::LoadAllRandSwatchData();
    FishSpace::FishToll_QX_Gate::LoadAllTollGateData();
    FishSpace::FishConfInfo::InitConfInfo(level);
    FishSpace::Fish_QX_Task::share()->readConfig(level);
}

// Level 1 has the types 1 (worth 2) and 2 (worth 5). Big track 1 has 5 points, big track 2 and the task tracks 500.
// A test changes `files` before it calls load().
class SimTest : public EngineTest {
protected:
    // Builds the text of a track file: the line of fish types allowed on it, then one point per
    // line. track("2", 2) gives "2", "(0,0,90)" and "(1,0,90)".
    static std::string track(const std::string& types, int points) {
        std::string text = types + '\n';
        for (int i = 0; i < points; ++i) text += '(' + std::to_string(i) + ",0,90)\n";
        return text;
    }

    // Adds a file and enters it in its list: ("trackbig", 7, ...) appends the line
    // "test-trackbig/7.dat" to trackbig.dat and stores the text under that name. An unlisted file
    // would not be found by its id.
    void addListed(const std::string& list, int id, const std::string& text) {
        const std::string name = "test-" + list + '/' + std::to_string(id) + ".dat";
        files[list + ".dat"] += name + '\n';
        files[name] = text;
    }

    SimTest() {
        addListed("trackbig", 1, track("1,2", 5));
        addListed("trackbig", 2, track("2", 500));
        for (int id : {21, 22}) addListed("tracktask", id, track("6,12,13,15,16,17,18,24,40", 500));
    }

    // The order matters: the files must be written before they are parsed, and the level started
    // only once its data is there.
    void load(int level = 1) {
        for (const auto& [name, text] : files) writeContent(name, text);
        loadSimulationData(level);
        table.startLevel(level);
    }

    // A list holding just a newline names no files, which keeps the packaged scripts, formations
    // and batches out of this world. Tests append to these texts or replace them.
    std::map<std::string, std::string> files{
        {"tracksmall.dat", "\n"},
        {"script.dat", "\n"},
        {"LineUp.dat", "\n"},
        {"randSwatch.dat", "\n"},
        {"toll.conf", "[1]\nTOLL_GATE_CON_TIME=100\n"},
        {"QX_toll1_fish.conf", "[1]\nPLIST_NAME=a\nLIFE_GOLD_VALUE=2\n[2]\nPLIST_NAME=a\nLIFE_GOLD_VALUE=5\n"},
        {"toll1_task.ini", "[16]\nPLIST_NAME=a\nLIFE_GOLD_VALUE=120\n"}};
    RecordingTable table;
};
