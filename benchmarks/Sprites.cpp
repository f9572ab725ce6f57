// What the engine costs on top of SDL: the same picture both ways, frame by frame in turn.
#include <benchmark/benchmark.h>

#include "BareSdl.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Both pictures are drawn in every iteration, so a slow spell of the machine falls on both. The
// library's own time covers the pair, which is why each side's milliseconds are summed apart.
void SpritesAgainstBareSdl(benchmark::State& state) {
    BareSdl bare;
    Scene* scene = Scene::create();
    scene->addAt(Sprite::create(BareSdl::kBackground), kScreenCentre);
    for (int i = 0; i < BareSdl::kSprites; ++i) {
        Sprite* sprite = scene->addAt(Sprite::create(), BareSdl::placeOf(i));
        sprite->setRotation(static_cast<float>(i));
        sprite->runAction(act::forever(act::rotateBy(1, BareSdl::kDegreesPerSecond)));
        sprite->runAction(act::forever(act::animate(&bare.animation())));
    }
    Director::instance().replaceScene(scene);

    const auto engineFrame = [] {
        Director::instance().tick(1.0f / 60);
        Director::instance().draw();
        // Without this wait the time would leave out drawing that SDL has only queued.
        finishDrawing();
    };
    const auto bareFrame = [&bare] {
        bare.drawFrame();
        finishDrawing();
    };
    // One untimed frame of each kind keeps first-use work out of the sums.
    engineFrame();
    bareFrame();
    double engineTime = 0, bareTime = 0;
    for (auto _ : state) {
        engineTime += millisecondsOf(engineFrame);
        bareTime += millisecondsOf(bareFrame);
    }
    state.counters["engine_ms"] = engineTime / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareTime / static_cast<double>(state.iterations());
    // Above 1 the engine is slower: 3 ms against 2 ms gives 1.5.
    state.counters["ratio"] = engineTime / bareTime;
    state.counters["draw_calls"] = Renderer::instance().drawCalls();
}
BENCHMARK(SpritesAgainstBareSdl)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
