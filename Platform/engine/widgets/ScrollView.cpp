/*
 * Moves a content panel inside a clipping view, and builds lists and pages on that. The scroll
 * offset is not stored: offset() works it out from the content's position and setOffset() writes
 * it back, for drags, glides and resizing alike. A drag ends in settle(), which picks a goal for
 * scrollTo(); pages override it to stop on a page. Lists measure their items in arrange(), which
 * sets the inner size first and then places the items by it.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kGlideAction = 1;
constexpr float kDragThreshold = 10;
constexpr float kOverscrollResistance = 0.35f;
constexpr float kGlideSeconds = 0.5f;
constexpr float kPageTurnSeconds = 0.3f;
// A finger that rests this long before it lifts throws nothing.
constexpr int64_t kRestMillis = 100;

}  // namespace

ScrollView::ScrollView() : m_content(Panel::create()) {
    addChild(m_content);
    setClipping(true);
    setTouchable(true);
}

void ScrollView::setInnerSize(Size inner) {
    // offset() depends on the inner size, so it is read before the resize. Content at least as
    // large as the view keeps maxOffset() from going below 0, as the clamp needs.
    const float kept = offset();
    m_content->setSize({std::max(inner.width, size().width), std::max(inner.height, size().height)});
    m_content->stopAction(kGlideAction);
    setOffset(std::clamp(kept, 0.0f, maxOffset()));
}

void ScrollView::setSize(Size size) {
    Panel::setSize(size);
    setInnerSize(innerSize());
    setOffset(0);
}

float ScrollView::offset() const {
    const Rect view = localBounds();
    if (m_direction == Direction::Horizontal) return view.x - m_content->position().x;
    return m_content->position().y + innerSize().height - view.top();
}

float ScrollView::maxOffset() const {
    return m_direction == Direction::Horizontal ? innerSize().width - size().width : innerSize().height - size().height;
}

void ScrollView::setOffset(float offset) {
    // With a view from 0 to 100 and content 300 high, offset 0 puts the content at y -200, and the
    // greatest offset, 200, puts it at y 0.
    const Point start{localBounds().x, localBounds().top() - innerSize().height};
    m_content->setPosition(start + (m_direction == Direction::Horizontal ? Point{-offset, 0} : Point{0, offset}));
}

void ScrollView::scrollTo(float goal, float seconds) {
    goal = std::clamp(goal, 0.0f, maxOffset());
    m_content->stopAction(kGlideAction);
    if (seconds <= 0) return setOffset(goal);
    const auto glide = [this, from = offset(), goal](float share) { setOffset(mix(from, goal, share)); };
    m_content->runAction(act::tween(seconds, glide, ease::out(3)), kGlideAction);
}

float ScrollView::along(Point movement) const {
    return m_direction == Direction::Horizontal ? -movement.x : movement.y;
}

bool ScrollView::interceptTouch(TouchPhase phase, const Touch& touch) {
    if (m_direction == Direction::None || !isTouchable() || maxOffset() <= 0) return false;
    const int64_t now = Clock::monotonicMillis();
    if (phase == TouchPhase::Began) m_dragging = false;
    if (phase == TouchPhase::Moved) {
        m_dragging |= std::abs(along(touch.location - touch.start)) > kDragThreshold;
        if (!m_dragging) return false;
        // The step is taken in the view's own coordinates, so the content keeps up with the finger
        // in a scaled view too.
        const float step = along(toLocal(touch.location) - toLocal(touch.previous));
        const bool beyond = offset() + step < 0 || offset() + step > maxOffset();
        m_content->stopAction(kGlideAction);
        setOffset(offset() + (beyond ? step * kOverscrollResistance : step));
        // At least 16 ms are counted, so two moves in the same millisecond do not divide by zero.
        // A step of 8 points in 16 ms is 500 points a second, which averaged with a velocity of 0
        // gives 250.
        const auto millis = std::max<int64_t>(now - std::exchange(m_lastMoveMillis, now), 16);
        m_velocity = millis > kRestMillis ? 0 : mix(m_velocity, step * 1000 / static_cast<float>(millis), 0.5f);
        return true;
    }
    // Began also ends here, with false; only the end of a real drag settles.
    if (!std::exchange(m_dragging, false)) return false;
    settle(now - m_lastMoveMillis > kRestMillis ? 0 : m_velocity);
    return true;
}

// At 600 points a second the goal is 100 points on. At velocity 0 it is the present offset, which
// scrollTo() clamps, so overscrolled content still glides back.
void ScrollView::settle(float velocity) {
    // The glide's ease starts three times as fast as it goes on average.
    scrollTo(offset() + velocity * kGlideSeconds / 3, kGlideSeconds);
}

void ScrollView::drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) {
    Panel::drawTree(renderer, own, passed);
    if (showsScrollBar() && m_direction == Direction::Vertical && maxOffset() > 1) drawScrollBar(renderer, own);
}

void ScrollView::drawScrollBar(Renderer& renderer, const DrawState& state) const {
    constexpr float kWidth = 4;
    const Rect view = localBounds();
    const float length = view.height * view.height / innerSize().height;
    const float top = view.top() - std::clamp(offset() / maxOffset(), 0.0f, 1.0f) * (view.height - length);
    DrawState faint = state;
    faint.alpha *= 0.35f;
    renderer.fill(faint, {view.right() - kWidth, top - length, kWidth, length});
}

Widget* ScrollView::copyScrolling(ScrollView* copy) const {
    copy->m_direction = m_direction;
    copy->m_content->setSize(m_content->size());
    copy->m_content->setPosition(m_content->position());
    return copy;
}

// The copy has already made its own content panel, so the cells go into that; cloning the panel
// itself would add a second one.
void ScrollView::copyChildrenTo(Widget& copy) const {
    for (const Widget* cell : m_content->childrenOfType<Widget>()) {
        static_cast<ScrollView&>(copy).m_content->addChild(cell->clone());
    }
}

void ListView::addItem(Widget* item) {
    content()->addChild(item);
    arrange();
}

void ListView::removeItem(size_t index) {
    content()->removeChild(item(index));
    arrange();
}

void ListView::removeAllItems() {
    content()->removeAllChildren();
    arrange();
}

Widget* ListView::item(size_t index) const {
    const std::vector<Widget*> all = items();
    return index < all.size() ? all[index] : nullptr;
}

void ListView::setGap(float gap) {
    m_gap = gap;
    arrange();
}

void ListView::arrange() {
    const bool across = direction() == Direction::Horizontal;
    const auto extent = [across](const Widget* item) {
        return across ? item->boundingBox().width : item->boundingBox().height;
    };
    // Starting at minus one gap leaves one gap fewer than items: three items of 50 with a gap of
    // 10 make 170. setInnerSize() raises an empty list, and the 0 across, to the view's size.
    float total = -m_gap;
    for (const Widget* item : items()) total += extent(item) + m_gap;
    setInnerSize(across ? Size{total, 0} : Size{0, total});

    float passed = 0;
    for (Widget* item : items()) {
        const float middle = passed + extent(item) / 2;
        const Point centre =
            across ? Point{middle, size().height / 2} : Point{size().width / 2, innerSize().height - middle};
        // Moving by the distance between the two centres makes the result independent of the
        // item's anchor.
        item->setPosition(item->position() + centre - item->boundingBox().centre());
        passed += extent(item) + m_gap;
    }
}

Widget* ListView::makeCopy() const {
    auto* copy = copyAs<ListView>();
    copy->m_gap = m_gap;
    return copyScrolling(copy);
}

void PageView::arrange() {
    for (Widget* page : items()) page->setSize(size());
    ListView::arrange();
}

void PageView::scrollToPage(int page) {
    page = std::clamp(page, 0, std::max(static_cast<int>(itemCount()) - 1, 0));
    scrollTo(static_cast<float>(page) * size().width, kPageTurnSeconds);
    // Told only on a change, as the glide starts, with currentPage() already new.
    if (std::exchange(m_page, page) != page && m_listener) m_listener(page);
}

void PageView::settle(float) {
    constexpr float kTurningShare = 0.15f;
    // On page 2 of a view 400 wide, offset 870 is a pull of 0.175 and turns to page 3; up to 60
    // points stay on the page. One drag turns one page at most, however fast.
    const float pulled = offset() / size().width - static_cast<float>(m_page);
    scrollToPage(m_page + (pulled > kTurningShare) - (pulled < -kTurningShare));
}

}  // namespace engine
