/*
 * Polls the list's offset to show or hide two arrows, and scrolls the list by its own width when
 * one is tapped.
 */
#include "lobby/cannons/ListArrows.h"

#include <algorithm>

#include "engine/widgets/ScrollView.h"
#include "foundation/ui/WidgetTools.h"

using namespace engine;

namespace {

constexpr float kTurnSeconds = 0.3f;
// Less than a point from the end counts as there.
constexpr float kAtEnd = 1;

}  // namespace

ListArrows::ListArrows(ListView* list, Widget* left, Widget* right) : m_list(list), m_left(left), m_right(right) {
    ui::onTap(m_left, [this] { turn(-1); });
    ui::onTap(m_right, [this] { turn(1); });
}

void ListArrows::onEnter() {
    Node::onEnter();
    update();
    // Checked again and again because the list may scroll or be refilled without telling this
    // node.
    schedule(&ListArrows::update);
}

void ListArrows::update(float) {
    const float offset = m_list->offset();
    const bool shown = m_list->isVisible();
    const bool towardsStart = shown && offset > kAtEnd;
    const bool towardsEnd = shown && offset < m_list->maxOffset() - kAtEnd;
    m_left->setVisible(towardsStart);
    m_left->setTouchable(towardsStart);
    m_right->setVisible(towardsEnd);
    m_right->setTouchable(towardsEnd);
}

void ListArrows::turn(float pages) {
    // With a width of 600, a list at 500 of at most 900 aims for 1100 and stops at 900. std::clamp
    // needs maxOffset() to be 0 or more.
    const float target = m_list->offset() + pages * m_list->size().width;
    m_list->scrollTo(std::clamp(target, 0.0f, m_list->maxOffset()), kTurnSeconds);
}
