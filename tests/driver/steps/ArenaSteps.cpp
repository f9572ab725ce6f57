// The arena: the first mode's rooms, which no screen opens, aimed play, luck that a scenario cannot wait for, and a
// match's state.
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/match/entry/MatchLogin_QX_Dialog.h"
#include "QX_GameView/match/model/InMatch.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "driver/Driver.h"
#include "engine/core/Clock.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/rank/Feat_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

namespace {

MatchState& runningMatch() {
    require(inMatch(), "no match is running");
    if (Match_QX_Helper::share()->getRoom() != 0) return *Match_QX_Helper::share();
    return *Match_New_QX_Helper::share();
}

// Calls the function for the own seat or for the three others, and adds up its answers.
template <class Function>
int64_t overSeats(const std::string& whose, Function function) {
    require(whose == "own" || whose == "rivals", "the seats are `own` or `rivals`");
    int64_t sum = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if ((seat == g_GlobalUnits.m_ownSeat) == (whose == "own")) sum += function(seat);
    }
    return sum;
}

// Clear of the menus and the cannons.
constexpr engine::Rect kOpenWater{200, 190, 736, 300};

// The fish worth the most in open water, when it is worth at least so much.
Fish_QX_Sprite* bestFish(int64_t leastWorth) {
    require(Table_QX_Layer::current() != nullptr, "no table is open");
    Fish_QX_Sprite* best = nullptr;
    for (Fish_QX_Sprite* fish : Table_QX_Layer::current()->fishLayer()->activeObjects()) {
        if (!fish->checkValid() || !kOpenWater.contains(fish->position()) || fish->worth() < leastWorth) continue;
        if (!best || fish->worth() > best->worth()) best = fish;
    }
    return best;
}

// chase WORTH SECONDS EXPECTATION: taps the best fish of at least that worth, shot by shot, until the expectation holds.
const StepKind kChase("chase", [](Driver& driver, Words& words) {
    const int64_t leastWorth = words.integer();
    const int64_t end = engine::Clock::monotonicMillis() + static_cast<int64_t>(words.number() * 1000);
    const std::string expectation = "expect " + words.rest();
    for (;;) {
        try {
            driver.play(expectation);
            return;
        } catch (const StepFailure& failure) {
            require(engine::Clock::monotonicMillis() < end, failure.what());
        }
        if (Fish_QX_Sprite* prey = bestFish(leastWorth)) {
            driver.stroke(prey->position(), prey->position(), 0.05);
        } else {
            driver.wait(0.1);
        }
    }
});

// The cannon of the rival who is ahead, of those whose shield holds.
const StepKind kTouchLeadingRival("touch leading rival", [](Driver& driver, Words&) {
    int leader = -1;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == g_GlobalUnits.m_ownSeat || Match_New_QX_Helper::share()->getIsBreakdown(seat)) continue;
        if (leader < 0 || runningMatch().QX_getScore(seat) > runningMatch().QX_getScore(leader)) leader = seat;
    }
    require(leader >= 0, "every rival is broken down");
    const engine::Point cannon = Gun_QX_Layer::GetBasePoint(static_cast<uint16_t>(leader));
    driver.stroke(cannon, cannon, 0.05);
});

const StepKind kOpenFirstArena("open first arena", [](Driver& driver, Words&) {
    openDialog<MatchLogin_QX_Dialog>();
    driver.frame();
});

const StepKind kGrantPoints("grant points", [](Driver&, Words& words) {
    const int64_t points = words.integer();
    overSeats(words.rest(), [points](int seat) { return runningMatch().addScore(seat, points), 0; });
});

const StepKind kGrantBomb("grant bomb", [](Driver&, Words& words) {
    overSeats(words.rest(), [](int seat) { return Match_New_QX_Helper::share()->addBombCount(seat), 0; });
});

const StepKind kSpendAll("spend all", [](Driver&, Words&) {
    auto* server = FishSpace::Fishes_QX_ManageServer::share();
    server->UpdateServerScore(-server->getRealScore());
});

const StepKind kFireDownTo("fire down to", [](Driver& driver, Words& words) {
    const int64_t left = words.integer();
    while (Match_QX_Helper::share()->getBulletCount(g_GlobalUnits.m_ownSeat) > left) {
        require(runningMatch().isStart(), "the match is over");
        driver.stroke(engine::kScreenCentre, engine::kScreenCentre, 0.05);
    }
});

const Quantity kClock("match clock", [](Driver&, Words&) { return int64_t{runningMatch().getTime()}; });
const Quantity kFeat("feat", [](Driver&, Words&) { return int64_t{Feat_QX_Helper::share()->getFeatCount()}; });
const Quantity kPoints("points", [](Driver&, Words& words) {
    return overSeats(words.word(), [](int seat) { return runningMatch().QX_getScore(seat); });
});
// 1 for the leader; a tie shares the better place.
const Quantity kPlace("place", [](Driver&, Words&) {
    const int64_t own = runningMatch().QX_getScore(g_GlobalUnits.m_ownSeat);
    return 1 + overSeats("rivals", [own](int seat) { return int64_t{runningMatch().QX_getScore(seat) > own}; });
});
const Quantity kBombs("bombs", [](Driver&, Words& words) {
    return overSeats(words.word(), [](int seat) { return Match_New_QX_Helper::share()->getBombCount(seat); });
});
const Quantity kShields("shields", [](Driver&, Words& words) {
    return overSeats(words.word(), [](int seat) { return Match_New_QX_Helper::share()->getShieldCount(seat); });
});
const Quantity kBulletsLeft("bullets left", [](Driver&, Words& words) {
    return overSeats(words.word(), [](int seat) { return Match_QX_Helper::share()->getBulletCount(seat); });
});

}  // namespace
