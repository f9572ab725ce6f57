/*
 * Lists the fish types with their worth in a scrolling grid. QX_UpdateLayer gathers the types in
 * m_fishTypes and slips the boss of the task in by its worth; AddFish_QX_LayerIcon then lays out
 * one cell per entry, from the last to the first. The order of the two calls in fill matters,
 * since the grid's height and cells come from the gathered list.
 */
#include "lobby/help/FishHelp_QX_Icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QX_GameView/base/Game_QX_Helper.h"
#include "engine/Engine.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/FishKind.h"
#include "server/sim/Fish_QX_Task.h"

using namespace engine;

namespace {

constexpr int kMostFishTypes = 50;
constexpr float kFishTurn = 225;
constexpr float kFishBox = 100;

int worthOf(const FishSpace::SingleFishInfo& fish) {
    return fish.maxWorth;
}

// Turned, it fits the box; it is never drawn larger than it is.
void showFish(Node* box, const FishSpace::SingleFishInfo& fish) {
    Sprite* sprite = box->addAt(Sprite::create(Game_QX_Helper::getFishFrame(fish)), box->size().centre());
    sprite->setRotation(kFishTurn);
    const float radians = kFishTurn * std::numbers::pi_v<float> / 180;
    const float cos = std::abs(std::cos(radians));
    const float sin = std::abs(std::sin(radians));
    const Size size = sprite->size();
    // The box around the turned sprite decides the scale. At 225 degrees both factors are about
    // 0.707, so a picture of 200 by 100 needs about 212 each way and is scaled to 0.47. One of 40
    // by 30 needs about 49.5 and keeps its size.
    const Size bounds{size.width * cos + size.height * sin, size.width * sin + size.height * cos};
    sprite->setScale(std::min({1.0f, kFishBox / bounds.width, kFishBox / bounds.height}));
    if (!fish.animationName.empty()) sprite->runAction(act::forever(act::animate(fish.animationName)));
}

}  // namespace

void FishHelp_QX_Icon::fill() {
    QX_UpdateLayer();
    AddFish_QX_LayerIcon();
}

void FishHelp_QX_Icon::insertTaskFish(std::vector<FishSpace::SingleFishInfo>& types,
                                      const FishSpace::SingleFishInfo& task) {
    // The task fish goes before the first type worth at least as much: 5 put into 2, 5, 10 lands
    // at index 1. If there is none, it goes to the end. The list is not sorted here, so it should
    // already rise in worth.
    const auto place = std::ranges::find_if(
        types, [&](const FishSpace::SingleFishInfo& fish) { return worthOf(fish) >= worthOf(task); });
    types.insert(place, task);
}

float FishHelp_QX_Icon::innerHeight(size_t count, float cellHeight) {
    // Rounds up, so one fish more than a full row starts another. An empty list still counts as
    // one row.
    const size_t rows = (count + kColumns - 1) / kColumns;
    // The last row needs just the height of its cell, not a full pitch: three rows take two
    // pitches and one cell.
    return static_cast<float>(std::max<size_t>(rows, 1) - 1) * kPitch + cellHeight;
}

void FishHelp_QX_Icon::QX_UpdateLayer() {
    m_fishTypes.clear();
    for (int type = 0; type < kMostFishTypes; ++type) {
        // Numbers without a fish are skipped, so an index in m_fishTypes is not a type number.
        if (const FishSpace::SingleFishInfo* fish = FishSpace::FishConfInfo::GetFishInfo(type))
            m_fishTypes.push_back(*fish);
    }
    if (const FishSpace::SingleFishInfo* task =
            FishSpace::Fish_QX_Task::share()->getFishInfo(FishSpace::FishKind::Boss)) {
        insertTaskFish(m_fishTypes, *task);
    }
}

void FishHelp_QX_Icon::AddFish_QX_LayerIcon() {
    auto* view = widget<ScrollView>("ScrollView_Fish");
    view->content()->removeAllChildren();
    // This cell is made only to be measured, because the inner height must be known before the
    // first cell is placed.
    const float cellHeight = root()->instantiate("Cell")->size().height;
    view->setInnerSize({kInnerWidth, innerHeight(m_fishTypes.size(), cellHeight)});
    const float top = view->innerSize().height;

    for (size_t k = 0; k < m_fishTypes.size(); ++k) {
        // Read from the back: of five entries, cell 0 shows index 4. With a list that rises in
        // worth, the most valuable fish comes first.
        const FishSpace::SingleFishInfo& fish = m_fishTypes[m_fishTypes.size() - 1 - k];
        Widget* cell = root()->instantiate("Cell");
        const Size size = cell->size();
        // Cells fill a row from the left and then move down. Heights count upwards, so each
        // further row subtracts one pitch from the top.
        const Point topLeft{static_cast<float>(k % kColumns) * kPitch + kLeftMargin,
                            top - static_cast<float>(k / kColumns) * kPitch};
        // The offset of half a cell leads from its top left corner to its middle.
        view->content()->addAt(cell, topLeft + Point{size.width / 2, -size.height / 2});
        cell->setName(fish.framePrefix);
        showFish(cell->get("Fish"), fish);
        auto* worth = cell->get<DigitLabel>("Multiple");
        worth->setNumber(worthOf(fish));
        Node* times = cell->get("Bei");
        // Aligned after the number is set, because the width of the digits depends on it.
        Game_QX_Tools::NodeAlign(cell, {worth, times}, cell->get("Plate")->position(), true);
    }
}
