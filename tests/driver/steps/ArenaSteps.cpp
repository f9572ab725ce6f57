// The arena: the first mode's rooms, which no screen opens, luck that a scenario cannot wait for, and a match's state.
#include "QX_GameView/match/entry/MatchLogin_QX_Dialog.h"
#include "QX_GameView/match/model/InMatch.h"
#include "driver/Driver.h"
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
const Quantity kShields("shields", [](Driver&, Words& words) {
    return overSeats(words.word(), [](int seat) { return Match_New_QX_Helper::share()->getShieldCount(seat); });
});
const Quantity kBulletsLeft("bullets left", [](Driver&, Words& words) {
    return overSeats(words.word(), [](int seat) { return Match_QX_Helper::share()->getBulletCount(seat); });
});

}  // namespace
