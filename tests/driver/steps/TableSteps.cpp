// The fish table: getting there, touching what moves, and counting what has no name.
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "QX_GameView/water/BG_QX_Layer.h"
#include "driver/Driver.h"
#include "foundation/state/CGlobalUnits.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/sim/SimTime.h"

using namespace engine;

namespace {

// Clear of the menus and the cannons.
constexpr Rect kOpenWater{200, 190, 736, 300};
// How long the finger stays down in both touching steps here, which begin and end their stroke at
// the same point.
constexpr double kTapSeconds = 0.05;

// Looks the table up afresh on each call, so no step keeps a reference to one that has since
// closed. With no table open the step fails with a message instead of following a null pointer.
Table_QX_Layer& table() {
    require(Table_QX_Layer::current() != nullptr, "no table is open");
    return *Table_QX_Layer::current();
}

// The list holds bare pointers into the fish layer, so a caller that lets time pass gathers it
// again, as `touch fish` does at each look.
std::vector<Fish_QX_Sprite*> liveFishIn(Rect area) {
    std::vector<Fish_QX_Sprite*> found;
    for (Fish_QX_Sprite* fish : table().fishLayer()->activeObjects()) {
        if (fish->checkValid() && area.contains(fish->position())) found.push_back(fish);
    }
    return found;
}

// Chairs come out in rising order without the player's own. With 0, 1 and 2 seated and the player
// in 1, the result is 0 and 2.
std::vector<uint16_t> rivalChairs() {
    std::vector<uint16_t> chairs;
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        const bool seated = Table_QX_Layer::getState(chair) == UserState::Seated;
        if (seated && chair != g_GlobalUnits.m_ownSeat) chairs.push_back(chair);
    }
    return chairs;
}

// Comparing the seat test with `own` lets one expression count either side. For a bullet from the
// player's seat the test is true, so it counts when `own` is true and is passed over when `own` is
// false.
int64_t bulletsOf(bool own) {
    return std::ranges::count_if(table().bulletLayer()->activeObjects(), [own](const FishBullet_QX_Sprite* bullet) {
        return (bullet->seat() == g_GlobalUnits.m_ownSeat) == own;
    });
}

// The number names the level handed to the loading layer. The wait polls `current` itself, so the
// first non-null table ends it.
const StepKind kEnterTable("enter table", [](Driver& driver, Words& words) {
    GameLoad_QX_Layer::open(static_cast<int>(words.integer()));
    driver.frame();
    require(driver.waitFor(Table_QX_Layer::current, 10), "the table has not opened");
});

// Waits up to 60 seconds for a fish worth at least the given number, then taps the one worth most.
// Asked for 10, it passes over a fish of 8 and, when fish of 2 and 12 swim by, taps the 12.
const StepKind kTouchFish("touch fish", [](Driver& driver, Words& words) {
    const int64_t leastWorth = words.integer();
    Fish_QX_Sprite* best = nullptr;
    // Chooses anew at each look, so when the wait ends `best` comes from the latest look and its
    // position is current.
    const auto findBest = [&] {
        const std::vector<Fish_QX_Sprite*> fish = liveFishIn(kOpenWater);
        // `std::ranges::max` must not be given an empty range, hence the test before it.
        best = fish.empty() ? nullptr : std::ranges::max(fish, {}, &Fish_QX_Sprite::worth);
        return best && best->worth() >= leastWorth;
    };
    require(driver.waitFor(findBest, 60), "no such fish has come by");
    driver.stroke(best->position(), best->position(), kTapSeconds);
});

// `back()` needs a chair in the list, so the check comes first. Of several rivals the one in the
// highest chair is touched.
const StepKind kTouchRival("touch rival", [](Driver& driver, Words&) {
    require(!rivalChairs().empty(), "no rival is seated");
    const Point cannon = Gun_QX_Layer::GetBasePoint(rivalChairs().back());
    driver.stroke(cannon, cannon, kTapSeconds);
});

// Credits the score on the server directly, without a shot or a catch. With no rival seated the
// step does nothing and still passes.
const StepKind kRivalsWin("rivals win", [](Driver&, Words& words) {
    const int64_t coins = words.integer();
    for (const uint16_t chair : rivalChairs()) FishSpace::Fishes_QX_ManageServer::share()->addScore(chair, coins);
});

const StepKind kRivalsRest("rivals rest", [](Driver&, Words&) { table().gunLayer()->pausePlayer(); });

const Quantity kFish("fish", [](Driver&, Words&) { return std::ssize(liveFishIn(kScreen)); });
// Counts in open water, where `fish` and `moving fish` take in the whole screen.
const Quantity kSpecialFish("special fish", [](Driver&, Words& words) {
    return std::ranges::count(liveFishIn(kOpenWater), words.integer(), &Fish_QX_Sprite::specialKind);
});
// Remembers positions by fish, waits a tenth of a second and gathers the list again. A fish that
// has left by then is missing from the second list and is not counted.
const Quantity kMovingFish("moving fish", [](Driver& driver, Words&) {
    std::map<const Node*, Point> before;
    for (const Node* fish : liveFishIn(kScreen)) before[fish] = fish->position();
    driver.wait(0.1);
    return std::ranges::count_if(liveFishIn(kScreen),
                                 [&](const Node* fish) { return before[fish] != fish->position(); });
});
const Quantity kLockedFish("locked fish", [](Driver&, Words&) {
    return int64_t{table().hud()->getLock_QX_Fish_QX_Sprite() != nullptr};
});
const Quantity kOwnBullets("own bullets", [](Driver&, Words&) { return bulletsOf(true); });
const Quantity kRivalBullets("rival bullets", [](Driver&, Words&) { return bulletsOf(false); });
const Quantity kRivals("rivals", [](Driver&, Words&) { return std::ssize(rivalChairs()); });
const Quantity kFrozenRivals("frozen rivals", [](Driver&, Words&) {
    return std::ranges::count_if(rivalChairs(),
                                 [](uint16_t chair) { return table().gunLayer()->GetPlayerJinPao(chair); });
});
// The division drops the part of a second: one step short of two full seconds still reads 1.
const Quantity kStageSeconds("stage seconds", [](Driver&, Words&) {
    return int64_t{FishSpace::Fishes_QX_ManageServer::share()->getTollGate()->stageTick() / FishSpace::kStepsPerSecond};
});
const Quantity kLevel("level", [](Driver&, Words&) { return int64_t{g_GlobalUnits.m_currentToll}; });
const Quantity kMultiple("multiple", [](Driver&, Words&) { return int64_t{Table_QX_Layer::QX_getCannon()}; });
// Rounded to the nearest whole degree, with halves going away from zero: -12.5 reads as -13.
const Quantity kAim("aim", [](Driver&, Words&) {
    return std::lround(toDegrees(table().gunLayer()->getAngel(g_GlobalUnits.m_ownSeat)));
});
// The cast is unchecked, so the node found under this name has to be a `BG_QX_Layer`. The tag of
// its sprite tells which seabed is showing.
const Quantity kSeabed("seabed", [](Driver& driver, Words&) {
    return int64_t{static_cast<BG_QX_Layer*>(driver.showing("BG_QX_Layer"))->getBGSprite()->tag()};
});

}  // namespace
