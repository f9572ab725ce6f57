// Long stretches of play, and short cuts through them.
#include "driver/Driver.h"
#include "model/rank/HOF_QX_Helper.h"

namespace {

const StepKind kDigUp("dig up", [](Driver&, Words& words) {
    HOF_QX_Helper::share()->addPlayerHOFScore(HOF_QX_Helper::kDigBoard, words.integer());
});

// Sweeps the open water, shot by shot.
const StepKind kFireUntil("fire until", [](Driver& driver, Words& words) {
    const std::string path = words.word();
    const int64_t end = engine::Clock::monotonicMillis() + words.integer() * 1000;
    for (int shot = 0; driver.find(path).empty(); ++shot) {
        require(engine::Clock::monotonicMillis() < end, path + " did not come");
        const engine::Point aim{200 + shot * 170 % 740, 330};
        driver.stroke(aim, aim, 0.3);
    }
});

}  // namespace
