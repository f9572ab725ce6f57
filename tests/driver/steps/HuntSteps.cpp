// Hunting one special kind of fish at the table: the lock-on takes it whenever it swims in open water, or else the
// own cannon fires at it.
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "driver/Driver.h"
#include "engine/core/Clock.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

// Clear of the menus and the cannons.
constexpr Rect kOpenWater{200, 190, 736, 300};

Table_QX_Layer& table() {
    require(Table_QX_Layer::current() != nullptr, "no table is open");
    return *Table_QX_Layer::current();
}

struct Kinds {
    int first, last;
};

// "24", or "18-23".
Kinds kindsOf(const std::string& word) {
    const size_t dash = word.find('-');
    const auto first = static_cast<int>(Words(word.substr(0, dash)).integer());
    return {first, dash == std::string::npos ? first : static_cast<int>(Words(word.substr(dash + 1)).integer())};
}

Fish_QX_Sprite* preyOfKind(Kinds kinds) {
    for (Fish_QX_Sprite* fish : table().fishLayer()->activeObjects()) {
        const int kind = fish->specialKind();
        if (fish->checkValid() && kind >= kinds.first && kind <= kinds.last && kOpenWater.contains(fish->position())) {
            return fish;
        }
    }
    return nullptr;
}

bool hasDied(std::pair<int, int> id) {
    for (const Fish_QX_Sprite* fish : table().fishLayer()->activeObjects()) {
        if (fish->is(id.first, id.second))
            return !fish->checkValid() && fish->status() != FishSpace::FishStatus::SwumOut;
    }
    return false;
}

// hunt KINDS PATH SECONDS: until PATH is on the scene, or with "caught" for PATH until one of them dies. The lock-on
// needs charges of prop 1.
const StepKind kHunt("hunt", [](Driver& driver, Words& words) {
    const Kinds kind = kindsOf(words.word());
    const std::string path = words.word();
    const int64_t end = Clock::monotonicMillis() + words.integer() * 1000;
    std::pair<int, int> hunted{-1, -1};
    const auto done = [&] { return path == "caught" ? hasDied(hunted) : !driver.find(path).empty(); };
    while (!done()) {
        require(Clock::monotonicMillis() < end, path + " did not come");
        Fish_QX_Sprite* prey = preyOfKind(kind);
        if (prey) hunted = {prey->mainId(), prey->memberIndex()};
        if (!prey || table().hud()->getLock_QX_Fish_QX_Sprite() == prey) {
            driver.wait(0.5);
            continue;
        }
        if (!Table_QX_Layer::getSkillStatus(SkillId::LockOn) && !driver.find("Btn_Skill_1").empty()) {
            driver.play("poke Btn_Skill_1");
        }
        driver.stroke(prey->position(), prey->position(), 0.05);
        driver.wait(0.2);
    }
});

}  // namespace
