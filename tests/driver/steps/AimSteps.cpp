// Aiming the cannon alone at special fish until some count of them is reached. The lock-on takes only fish worth
// enough, which the members of a set are not, so a set is won by shots that reach it through the water.
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "driver/Driver.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace {

// Clear of the menus and the cannons.
constexpr Rect kOpenWater{200, 190, 736, 300};
constexpr double kTapSeconds = 0.05;
constexpr double kLookAgainSeconds = 0.1;

struct Kinds {
    int first, last;
};

// "13", or "12-15".
Kinds kindsOf(const std::string& word) {
    const size_t dash = word.find('-');
    const auto first = static_cast<int>(Words(word.substr(0, dash)).integer());
    return {first, dash == std::string::npos ? first : static_cast<int>(Words(word.substr(dash + 1)).integer())};
}

Fish_QX_Sprite* preyOfKinds(Kinds kinds) {
    require(Table_QX_Layer::current() != nullptr, "no table is open");
    for (Fish_QX_Sprite* fish : Table_QX_Layer::current()->fishLayer()->activeObjects()) {
        const int kind = fish->specialKind();
        if (fish->checkValid() && kind >= kinds.first && kind <= kinds.last && kOpenWater.contains(fish->position())) {
            return fish;
        }
    }
    return nullptr;
}

// aim at KINDS SECONDS EXPECTATION: taps a fish of that special kind in open water, shot by shot, until the
// expectation holds: `aim at 13 3600 saved FishOverlord2026-10-1.dat m_iHolidayFish2 6`.
const StepKind kAimAt("aim at", [](Driver& driver, Words& words) {
    const Kinds kinds = kindsOf(words.word());
    const int64_t end = Clock::monotonicMillis() + static_cast<int64_t>(words.number() * 1000);
    const std::string expectation = "expect " + words.rest();
    for (;;) {
        try {
            driver.play(expectation);
            return;
        } catch (const StepFailure& failure) {
            require(Clock::monotonicMillis() < end, failure.what());
        }
        if (Fish_QX_Sprite* prey = preyOfKinds(kinds)) {
            driver.stroke(prey->position(), prey->position(), kTapSeconds);
        } else {
            driver.wait(kLookAgainSeconds);
        }
    }
});

}  // namespace
