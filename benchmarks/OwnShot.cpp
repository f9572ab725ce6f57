// One shot of the player, from the fire request to the pay-out, with every save that it causes. The budget is 1 ms.
// The saves are written on their own thread: the shot pays for making their text and handing them over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Timing.h"
#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/config/ReadConfigThread.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"
#include "server/sim/RandInt.h"

using namespace FishSpace;

namespace {

constexpr int kLevel = 3;
constexpr uint16_t kSeat = 0;
constexpr uint16_t kMultiple = 100;
constexpr int kStepsPerShot = 8;

Fishes_QX_ManageServer& sitDown() {
    Date_QX_Helper::setWebTime(engine::Clock::now());
    EveryTask_QX_Helper::share()->initCfg();
    ReadConfigThread::share();
    FishConfInfo::InitConfInfo(kLevel);
    Fish_QX_Task::share()->readConfig(kLevel);
    g_GlobalUnits.m_currentToll = kLevel;
    g_GlobalUnits.m_ownSeat = kSeat;

    Fishes_QX_ManageServer& server = *Fishes_QX_ManageServer::share();
    server.setMode(Fishes_QX_ManageServer::Mode::Table);
    server.UpdateServerScore(3'000'000 - server.getRealScore());
    server.loadCfg();
    server.ShowStartNextTollGateID(kLevel);
    server.UserSitdown(kSeat);
    server.OnChangeCannon(kSeat, kMultiple);
    return server;
}

// Lets the table run on, and picks two of its fish for the next net.
CMD_C_Impact nextImpact(Fishes_QX_ManageServer& server) {
    for (int step = 0; step < kStepsPerShot || server.getVCFish().empty(); ++step) server.Update();
    CMD_C_Impact impact{.seat = kSeat};
    for (int i = 0; i < 2; ++i) {
        const Fish_QX_Base* fish = RandElement(server.getVCFish());
        appendFish(impact, {fish->mainId(), fish->memberIndex()});
    }
    return impact;
}

// The counter "return" is the share of the stakes that came back; "disk_us" is how long the writer thread then takes
// for the files of one shot, which in the game overlaps the frames that follow.
void OwnShot(benchmark::State& state) {
    Fishes_QX_ManageServer& server = sitDown();
    const int64_t coinsBefore = server.getRealScore();
    std::vector<double> disk;
    for (auto _ : state) {
        state.PauseTiming();
        disk.push_back(1000 * millisecondsOf(engine::Files::finishSaves));
        const CMD_C_Impact impact = nextImpact(server);
        state.ResumeTiming();
        if (!server.QX_OnGameNetMessage(GameRequest::Fire, CMD_C_ShotReq{.seat = kSeat, .multiple = kMultiple})) {
            return state.SkipWithError("the shot was refused");
        }
        server.QX_OnGameNetMessage(GameRequest::Impact, impact);
        // As the end of the frame does: it hands the frame's saves to the writer.
        engine::UserDefaults::flush();
        engine::Files::endFrame();
    }
    std::ranges::sort(disk);
    state.counters["disk_us"] = disk[disk.size() / 2];
    const auto staked = static_cast<double>(state.iterations() * kMultiple);
    state.counters["return"] = 1 + static_cast<double>(server.getRealScore() - coinsBefore) / staked;
    server.UserLeavel();
}

BENCHMARK(OwnShot)->Iterations(10'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The blast of the player's torpedo, a claim: it spends the torpedo and pays its coins in a synced commit. The time is
// the game's thread's, from the request to the end of the frame that hands the commit over; "disk_us" is how long the
// commit then takes to land, on whichever thread lands it.
void OwnTorpedo(benchmark::State& state) {
    Fishes_QX_ManageServer& server = sitDown();
    SkillPropHelper* props = SkillPropHelper::share();
    std::vector<double> disk;
    for (auto _ : state) {
        state.PauseTiming();
        disk.push_back(1000 * millisecondsOf(engine::Files::finishSaves));
        props->SetProp(Prop_BoxBomb0, 2);
        engine::Files::finishSaves();
        if (!props->launchTorpedo(0)) return state.SkipWithError("no torpedo to launch");
        CMD_C_Impact blast = nextImpact(server);
        blast.kind = kFirstBoxBombImpact;
        blast.bulletId = static_cast<uint16_t>(kBoxBombBulletId);
        state.ResumeTiming();
        server.QX_OnGameNetMessage(GameRequest::Impact, blast);
        engine::UserDefaults::flush();
        engine::Files::endFrame();
    }
    std::ranges::sort(disk);
    state.counters["disk_us"] = disk[disk.size() / 2];
    server.UserLeavel();
}

BENCHMARK(OwnTorpedo)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
