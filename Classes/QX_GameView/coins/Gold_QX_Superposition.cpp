/*
 * Grows a column of coins at a foot point, with a number above it, and keeps the columns in one
 * shared row of weak references. create puts a column in the row before initInfo places it, so
 * code that walks the row must cope with one that has no children, label or height yet. Overlap
 * tests work from m_foot, the place a column is heading for, as the node's own position lags
 * behind while a step runs.
 */
#include "QX_GameView/coins/Gold_QX_Superposition.h"

#include <algorithm>
#include <ranges>

#include "QX_GameView/base/Number_QX_Helper.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// Coins beyond this count add neither height nor time, so the tallest column takes 62 * 0.035 =
// 2.17 seconds to grow.
constexpr int kMostCoins = 62;
constexpr float kSecondsPerCoin = 0.035f;
constexpr float kNumberWidth =
    2 * Gold_QX_Superposition::kStep - 4;  // Over its own column and half of each neighbour's.
constexpr float kNumberGap = 2;
constexpr const char* kStrips[]{"Singlewin1.png", "Singlewin0.png"};
constexpr const char* kSpinningCoin = "super_coin_top_1.png";

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

Rect shifted(Rect area, float dx) {
    area.x += dx;
    return area;
}

// In proportion to the count: 31 coins give half the picture's height, 0 or fewer give none.
float coinsHeight(int coins) {
    return Pictures::get("super_coin.png")->size().height * static_cast<float>(std::clamp(coins, 0, kMostCoins)) /
           kMostCoins;
}

// The size that a number of the winnings is shown at, in the wider of the two colours.
Size numberSize(int value) {
    Size most;
    // Both strips are measured, as the colour is picked only in initInfo. The width limit must
    // match the one there, or reach would answer for a number of another size.
    for (const char* strip : kStrips) {
        DigitLabel* label = Number_QX_Helper::createNumberLabel(value, strip);
        label->setMaxWidth(kNumberWidth);
        const Rect shown = label->worldBounds();
        most = {std::max(most.width, shown.width), std::max(most.height, shown.height)};
    }
    return most;
}

}  // namespace

Gold_QX_Superposition* Gold_QX_Superposition::create(Node* parent, int zOrder) {
    auto* column = make<Gold_QX_Superposition>();
    parent->addChild(column, zOrder);
    m_vcGold.emplace_back(column);
    return column;
}

void Gold_QX_Superposition::initInfo(uint16_t seat, int coins, int value, Point foot) {
    // Static, so the latest call sets the direction of the whole row: right for seat 0, left for
    // the others.
    m_iGoldDistance = seat == 0 ? kStep : -kStep;
    m_foot = foot;
    setPosition(foot);

    const auto shown = static_cast<float>(std::clamp(coins, 0, kMostCoins));
    const float seconds = shown * kSecondsPerCoin;
    const float share = shown / kMostCoins;
    Node* stack = addAt(ProgressTimer::create("super_coin.png", ProgressTimer::Shape::FromBottom), {});
    stack->setAnchor({0.5, 0});
    stack->runAction(act::progress(seconds, 0, 100 * share));
    // The spinning coin that rides on the growing coins stands on the foot at first.
    m_coinsHeight = std::max(coinsHeight(coins), Pictures::get(kSpinningCoin)->size().height);

    // Neighbours differ in colour.
    DigitLabel* label = Number_QX_Helper::createNumberLabel(value, kStrips[std::exchange(m_bColor, !m_bColor)]);
    label->setMaxWidth(kNumberWidth);
    label->setAnchor({0.5, 0});
    label->setVisible(false);
    m_label = addAt(label, {0, m_coinsHeight + kNumberGap});
    // Reads m_foot, m_coinsHeight and m_label, so it has to follow them. The whole row is laid out
    // again, because the new coins may stand in the way of an older number.
    layOutNumbers();

    Node* topCoin = addAt(Sprite::create(kSpinningCoin), {});
    topCoin->setAnchor({0.5, 0});
    topCoin->runAction(act::forever(act::animate("SuperAnim")));
    // The coin rises for as long as the picture fills, by the column's height less its own, so
    // that its top ends level with m_coinsHeight. Then toTop swaps it for the number.
    topCoin->runAction(act::sequence({act::moveBy(seconds, {0, m_coinsHeight - topCoin->size().height}),
                                      act::call([this, topCoin] { toTop(topCoin); })}));
}

void Gold_QX_Superposition::toTop(Node* topCoin) {
    topCoin->removeFromParent();
    if (m_label) m_label->setVisible(true);
}

// Takes no count of coins, so it assumes the full 62. With a number 20 high it allows 2 * (20 + 2)
// = 44 above them.
Rect Gold_QX_Superposition::reach(Point foot, int value) {
    const Size number = numberSize(value);
    const float coinsWidth = Pictures::get("super_coin.png")->size().width;
    const float width = std::max(coinsWidth, number.width);
    // A number lifts past one of a neighbour's; at most two numbers stand over a column.
    const float height = coinsHeight(kMostCoins) + 2 * (number.height + kNumberGap);
    return {foot.x - width / 2, foot.y, width, height};
}

Rect Gold_QX_Superposition::coinsArea() const {
    const float width = Pictures::get("super_coin.png")->size().width;
    return {m_foot.x - width / 2, m_foot.y, width, m_coinsHeight};
}

Rect Gold_QX_Superposition::numberArea() const {
    if (!m_label) return {m_foot.x, m_foot.y, 0, 0};
    const Rect shown = m_label->worldBounds();
    return {m_foot.x - shown.width / 2, m_foot.y + m_label->position().y, shown.width, shown.height};
}

// Row order, and each number at the lowest height above its own coins where it is clear of every neighbour's coins
// and of the numbers laid out before it.
void Gold_QX_Superposition::layOutNumbers() {
    std::vector<const Gold_QX_Superposition*> laidOut;
    for (const auto& each : m_vcGold) {
        Gold_QX_Superposition* column = each.get();
        if (!column || !column->m_label) continue;
        std::vector<Rect> blockers;
        for (const auto& other : m_vcGold) {
            if (other && other.get() != column) blockers.push_back(other->coinsArea());
        }
        for (const Gold_QX_Superposition* other : laidOut) blockers.push_back(other->numberArea());

        const Rect own = column->numberArea();
        Rect area{own.x, column->m_foot.y + column->m_coinsHeight + kNumberGap, own.width, own.height};
        // A lift may run into a blocker tested earlier, hence the repeat until a pass changes
        // nothing. It ends, since each lift goes up and clears its blocker for good. With the foot
        // at 0 and coins of 100 the number starts at 102; a neighbour's coins up to 120 lift it to
        // 122.
        for (bool lifted = true; lifted;) {
            lifted = false;
            for (const Rect& blocker : blockers) {
                // The height test passes over columns that are created but not yet placed.
                if (blocker.height > 0 && overlap(area, blocker)) {
                    area.y = blocker.top() + kNumberGap;
                    lifted = true;
                }
            }
        }
        column->m_label->setPosition({0, area.y - column->m_foot.y});
        laidOut.push_back(column);
    }
}

std::optional<Rect> Gold_QX_Superposition::fadingArea() const {
    if (!m_fading) return std::nullopt;
    const Rect coins = coinsArea(), number = numberArea();
    const float left = std::min(coins.x, number.x), right = std::max(coins.right(), number.right());
    return Rect{left, m_foot.y, right - left, std::max(coins.top(), number.top()) - m_foot.y};
}

bool Gold_QX_Superposition::standsIn(const std::vector<Rect>& keepOut) const {
    const Rect coins = coinsArea(), number = numberArea();
    // Coins and number are tested apart, so an area may lie beside the coins and beneath the wider
    // number.
    return std::ranges::any_of(keepOut,
                               [&](const Rect& area) { return overlap(coins, area) || overlap(number, area); });
}

Point Gold_QX_Superposition::GetLastPosition() {
    // The newest column may be one that has not been placed yet.
    for (const auto& column : m_vcGold | std::views::reverse) {
        // One step behind the newest placed column, against the row's direction: a foot at 200 and
        // a distance of 30 give 170.
        if (column && column->childCount() > 0) return column->m_foot - Point(m_iGoldDistance, 0);
    }
    return {};
}

void Gold_QX_Superposition::moveAll(const std::vector<Rect>& keepOut) {
    // The test itself moves the column, so one pass both steps the row and drops what fades. A
    // dropped column's node lives on until its fade ends.
    std::erase_if(m_vcGold, [&keepOut](const auto& column) { return !column || !column->move(keepOut); });
}

void Gold_QX_Superposition::clearOf(const std::vector<Rect>& keepOut) {
    std::erase_if(m_vcGold, [&keepOut](const auto& column) {
        if (!column) return true;
        if (!column->standsIn(keepOut)) return false;
        column->removeFromParent();
        return true;
    });
}

bool Gold_QX_Superposition::move(const std::vector<Rect>& keepOut) {
    // Positive while the column is short of the middle, whichever way the row runs. At 360 it
    // steps to 330 and stays; at the next move 330 is under 350, so it takes one more step and
    // fades during it.
    const float fromCentre = (kScreenCentre.x - m_foot.x) * (m_iGoldDistance > 0 ? 1.0f : -1.0f);
    const Rect coins = shifted(coinsArea(), m_iGoldDistance), number = shifted(numberArea(), m_iGoldDistance);
    const bool blocked =
        std::ranges::any_of(keepOut, [&](const Rect& area) { return overlap(coins, area) || overlap(number, area); });
    if (blocked) {
        fadeOut();
        return false;
    }
    const bool stays = fromCentre >= kRowEndFromCentre;
    m_foot.x += m_iGoldDistance;
    runAction(act::moveBy(kStepSeconds, {m_iGoldDistance, 0}));
    if (!stays) fadeOut();
    return stays;
}

void Gold_QX_Superposition::fadeOut() {
    m_fading = true;
    runAction(act::sequence({act::fadeOut(kStepSeconds), act::removeSelf()}));
}
