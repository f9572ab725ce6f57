// One shot of the player, from the fire request to the pay-out, with every save that it causes. The budget is 1 ms.
// The saves are written on their own thread: the shot pays for making their text and handing them over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Timing.h"
#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/config/ReadConfigThread.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"
#include "server/sim/RandInt.h"

using namespace FishSpace;

namespace {

constexpr int kLevel = 3;
constexpr uint16_t kSeat = 0;
constexpr uint16_t kMultiple = 100;
constexpr int kStepsPerShot = 8;

using Mode = Fishes_QX_ManageServer::Mode;

Fishes_QX_ManageServer& sitDown(Mode mode = Mode::Table) {
    Date_QX_Helper::setWebTime(engine::Clock::now());
    EveryTask_QX_Helper::share()->initCfg();
    ReadConfigThread::share();
    FishConfInfo::InitConfInfo(kLevel);
    Fish_QX_Task::share()->readConfig(kLevel);
    g_GlobalUnits.m_currentToll = kLevel;
    g_GlobalUnits.m_ownSeat = kSeat;

    Fishes_QX_ManageServer& server = *Fishes_QX_ManageServer::share();
    server.setMode(mode);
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

// A claim at a table, or wherever `mode` says, from its request to the end of the frame that hands its synced commit
// over: the time is the game's thread's; "disk_us" is how long the commit then takes to land, on whichever thread
// lands it. `prepare` sets up what the claim takes and returns the request, false when it cannot. A server in mode
// None lands a claim at once, on the game's thread.
// `behindAFrame`: the claim comes while the writer still has the frame's commit before it, as in play, where the
// writer is seldom idle.
void measureClaim(benchmark::State& state, const std::function<std::function<bool()>()>& prepare,
                  Mode mode = Mode::Table, bool behindAFrame = false) {
    Fishes_QX_ManageServer& server = sitDown(mode);
    std::vector<double> disk;
    for (auto _ : state) {
        state.PauseTiming();
        disk.push_back(1000 * millisecondsOf(engine::Files::finishSaves));
        const std::function<bool()> request = prepare();
        engine::Files::finishSaves();
        if (behindAFrame) {
            // A frame with nothing to save first: the frame that commits at once waits for its own commit.
            engine::Files::endFrame();
            engine::Files::queueSave("FrameBefore.dat", std::to_string(state.iterations()));
            engine::Files::endFrame();
        }
        state.ResumeTiming();
        if (!request || !request()) return state.SkipWithError("the claim was refused");
        engine::UserDefaults::flush();
        engine::Files::endFrame();
    }
    std::ranges::sort(disk);
    state.counters["disk_us"] = disk[disk.size() / 2];
    server.UserLeavel();
}

// The blast of the player's torpedo, a claim: it spends the torpedo and pays its coins in a synced commit.
std::function<bool()> torpedoBlast() {
    Fishes_QX_ManageServer& server = *Fishes_QX_ManageServer::share();
    SkillPropHelper::share()->SetProp(Prop_BoxBomb0, 2);
    if (!SkillPropHelper::share()->launchTorpedo(0)) return {};
    CMD_C_Impact blast = nextImpact(server);
    blast.kind = kFirstBoxBombImpact;
    blast.bulletId = static_cast<uint16_t>(kBoxBombBulletId);
    return [&server, blast] { return server.QX_OnGameNetMessage(GameRequest::Impact, blast); };
}

void OwnTorpedo(benchmark::State& state) {
    measureClaim(state, torpedoBlast);
}

BENCHMARK(OwnTorpedo)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same blast while the writer still has the frame's commit before it.
void OwnTorpedoBehindAFrame(benchmark::State& state) {
    measureClaim(state, torpedoBlast, Mode::Table, true);
}

BENCHMARK(OwnTorpedoBehindAFrame)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A lobby request that pays at a table: a spin of the lottery wheel.
void TableLotteryDraw(benchmark::State& state) {
    measureClaim(state, []() -> std::function<bool()> {
        Raffle_QX_Helper::share()->QX_setLottery(1000);
        return [] {
            return Fishes_QX_ManageServer::share()->QX_OnLobbyNetMessage(LobbyRequest::LotteryDraw,
                                                                         LotteryDrawRequest{1000});
        };
    });
}

BENCHMARK(TableLotteryDraw)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same spin in the lobby; "at_once" is the server that lands its claims on the game's thread.
void LobbyLotteryDraw(benchmark::State& state, Mode mode) {
    measureClaim(
        state,
        []() -> std::function<bool()> {
            Raffle_QX_Helper::share()->QX_setLottery(1000);
            return [] {
                return Fishes_QX_ManageServer::share()->QX_OnLobbyNetMessage(LobbyRequest::LotteryDraw,
                                                                             LotteryDrawRequest{1000});
            };
        },
        mode);
}

BENCHMARK_CAPTURE(LobbyLotteryDraw, on_writer, Mode::Lobby)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LobbyLotteryDraw, at_once, Mode::None)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A VIP's daily top-up, paid by the seat that the table takes as it loads: each round is a day later, with the
// coins below the day's amount.
void VipTopUp(benchmark::State& state, Mode mode) {
    int64_t day = 0;
    measureClaim(
        state,
        [&day]() -> std::function<bool()> {
            Fishes_QX_ManageServer& server = *Fishes_QX_ManageServer::share();
            server.QX_SetPayMoney(100'000);
            Date_QX_Helper::setWebTime(engine::Clock::now() + ++day * Date_QX_Helper::kSecondsPerDay);
            server.UpdateServerScore(-server.getRealScore());
            if (!server.isVipTopUpDue()) return {};
            return [&server] {
                server.UserSitdown(kSeat);
                return !server.isVipTopUpDue();
            };
        },
        mode);
}

BENCHMARK_CAPTURE(VipTopUp, on_writer, Mode::Table)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VipTopUp, at_once, Mode::None)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
