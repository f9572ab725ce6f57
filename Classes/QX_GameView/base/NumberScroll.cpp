/*
 * Steps a label's number towards an end value, and keeps a registry of the scrolls bound to a
 * kind. create hangs the scroll on its label, reInit sets the values, run starts the clock, and
 * update writes numbers until end stops it and reports. The registry holds raw pointers, which the
 * destructor takes out.
 */
#include "QX_GameView/base/NumberScroll.h"

#include <algorithm>

#include "engine/widgets/DigitLabel.h"

using namespace engine;

namespace {

// Every scroll that was ever bound to a kind and lives, so that finding one does not walk the whole scene: at a
// busy table each shot's score asks for them, and the scene holds thousands of fish.
std::vector<NumberScroll*>& boundScrolls() {
    // Never freed, so a scroll destroyed during program exit still finds the list.
    static auto* scrolls = new std::vector<NumberScroll*>;
    return *scrolls;
}

bool isBelow(const Node* node, const Node* root) {
    for (; node; node = node->parent()) {
        if (node == root) return true;
    }
    return false;
}

}  // namespace

NumberScroll::~NumberScroll() {
    std::erase(boundScrolls(), this);
}

void NumberScroll::setKind(emType kind) {
    if (kind != emType::None && std::ranges::find(boundScrolls(), this) == boundScrolls().end()) {
        boundScrolls().push_back(this);
    }
    m_kind = kind;
}

// Only several of one kind need the walk, for their order.
std::vector<NumberScroll*> NumberScroll::boundBelow(Node* root, emType kind) {
    std::vector<NumberScroll*> found;
    if (!root) return found;
    // Scrolls that were never bound are not listed, so a search for None goes straight to the
    // walk.
    if (kind != emType::None) {
        for (NumberScroll* scroll : boundScrolls()) {
            // The list also holds scrolls outside the root and those set back to None, so both
            // tests are needed.
            if (scroll->m_kind == kind && isBelow(scroll, root)) found.push_back(scroll);
        }
        if (found.size() < 2) return found;
        found.clear();
    }
    root->walk([&](Node* node) {
        auto* scroll = dynamic_cast<NumberScroll*>(node);
        if (scroll && scroll->m_kind == kind) found.push_back(scroll);
    });
    return found;
}

NumberScroll* NumberScroll::create(DigitLabel* label, int64_t from, int64_t to, float seconds,
                                   NumberScrollCallback onEnd, bool removeWhenDone) {
    auto* scroll = make<NumberScroll>();
    scroll->initWith(label, from, to, seconds, std::move(onEnd), removeWhenDone);
    label->addChild(scroll);
    return scroll;
}

void NumberScroll::initWith(DigitLabel* label, int64_t from, int64_t to, float seconds, NumberScrollCallback onEnd,
                            bool removeWhenDone) {
    m_label = label;
    m_onEnd = std::move(onEnd);
    m_removeWhenDone = removeWhenDone;
    reInit(from, to, seconds);
}

void NumberScroll::reInit(int64_t from, int64_t to, float seconds) {
    m_from = from;
    m_to = to;
    m_duration = seconds;
}

void NumberScroll::run() {
    m_elapsed = 0;
    schedule(&NumberScroll::update);
}

bool NumberScroll::CheckRun() const {
    return isScheduled(&NumberScroll::update);
}

void NumberScroll::update(float seconds) {
    m_elapsed += seconds;
    // From 100 to 200 in 2 seconds, the label shows 125 after 0.5 seconds. Equal ends or a
    // duration of 0 finish on the first update.
    if (m_elapsed < m_duration && m_from != m_to) {
        // Subtracted as doubles, because the difference of two int64_t values could overflow.
        const double distance = static_cast<double>(m_to) - static_cast<double>(m_from);
        m_label->setNumber(m_from + static_cast<int64_t>(distance * m_elapsed / m_duration));
    } else {
        m_label->setNumber(m_to);
        end();
    }
}

void NumberScroll::end() {
    // Comes before the callback, so that the callback may start a bound scroll again with run().
    unschedule(&NumberScroll::update);
    if (m_onEnd) m_onEnd(m_to);
    if (m_removeWhenDone && m_kind == emType::None) release();
}
