#include "QX_GameView/coins/Gold_QX_Superposition.h"

#include <algorithm>
#include <ranges>

#include "QX_GameView/base/Number_QX_Helper.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

constexpr int kMostCoins = 62;
constexpr float kSecondsPerCoin = 0.035f;
constexpr float kStep = 30;
constexpr float kStepSeconds = 0.2f;
constexpr float kRowEndFromCentre = 350;
constexpr float kLabelGap = 2;

}  // namespace

Gold_QX_Superposition* Gold_QX_Superposition::create(Node* parent, int zOrder) {
    auto* column = make<Gold_QX_Superposition>();
    parent->addChild(column, zOrder);
    m_vcGold.emplace_back(column);
    return column;
}

void Gold_QX_Superposition::initInfo(uint16_t seat, int coins, int value, Point foot) {
    m_iGoldDistance = seat == 0 ? kStep : -kStep;
    m_foot = foot;
    setPosition(foot);

    const auto shown = static_cast<float>(std::clamp(coins, 0, kMostCoins));
    const float seconds = shown * kSecondsPerCoin;
    const float share = shown / kMostCoins;
    Node* stack = addAt(ProgressTimer::create("super_coin.png", ProgressTimer::Shape::FromBottom), {});
    stack->setAnchor({0.5, 0});
    stack->runAction(act::progress(seconds, 0, 100 * share));

    const bool second = std::exchange(m_bColor, !m_bColor);
    Node* topCoin = addAt(Sprite::create(), {});
    topCoin->runAction(act::forever(act::animate("SuperAnim")));
    topCoin->runAction(act::sequence({act::moveBy(seconds, {0, share * stack->size().height}),
                                      act::call([=, this] { toTop(topCoin, value, second); })}));
}

void Gold_QX_Superposition::toTop(Node* topCoin, int value, bool second) {
    // Neighbours differ in colour and in height, since a number is wider than its column.
    DigitLabel* label = Number_QX_Helper::createNumberLabel(value, second ? "Singlewin0.png" : "Singlewin1.png");
    label->setMaxWidth(2 * kStep - 4);
    addAt(label, topCoin->position())->setAnchor({0.5, second ? -1 : 0});
    topCoin->removeFromParent();
    liftClearOfNeighbours(label);
    m_label = label;
}

void Gold_QX_Superposition::liftClearOfNeighbours(Node* label) const {
    const auto self = std::ranges::find_if(m_vcGold, [this](const auto& column) { return column.get() == this; });
    if (self == m_vcGold.end()) return;
    std::vector<const Gold_QX_Superposition*> neighbours;
    if (self != m_vcGold.begin()) neighbours.push_back(std::prev(self)->get());
    if (std::next(self) != m_vcGold.end()) neighbours.push_back(std::next(self)->get());
    // Each lift puts it above one neighbour's label; a second may then stand in its way.
    for (size_t lifts = 0; lifts <= neighbours.size(); ++lifts) {
        const Rect own = label->worldBounds();
        const auto clash = std::ranges::find_if(neighbours, [&own](const Gold_QX_Superposition* column) {
            const Node* other = column ? column->m_label.get() : nullptr;
            if (!other) return false;
            const Rect theirs = other->worldBounds();
            return own.x < theirs.right() && theirs.x < own.right() && own.y < theirs.top() && theirs.y < own.top();
        });
        if (clash == neighbours.end()) return;
        const Rect theirs = (*clash)->m_label->worldBounds();
        label->setPosition(label->position() + Point(0, theirs.top() - own.y + kLabelGap));
    }
}

Point Gold_QX_Superposition::GetLastPosition() {
    // The newest column may be one that has not been placed yet.
    for (const auto& column : m_vcGold | std::views::reverse) {
        if (column && column->childCount() > 0) return column->m_foot - Point(m_iGoldDistance, 0);
    }
    return {};
}

void Gold_QX_Superposition::moveAll() {
    std::erase_if(m_vcGold, [](const auto& column) { return !column || !column->move(); });
}

bool Gold_QX_Superposition::move() {
    const float fromCentre = (kScreenCentre.x - m_foot.x) * (m_iGoldDistance > 0 ? 1.0f : -1.0f);
    const bool stays = fromCentre >= kRowEndFromCentre;
    m_foot.x += m_iGoldDistance;
    runAction(act::moveBy(kStepSeconds, {m_iGoldDistance, 0}));
    if (!stays) runAction(act::sequence({act::fadeOut(kStepSeconds), act::removeSelf()}));
    return stays;
}
