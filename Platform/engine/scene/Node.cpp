/*
 * Keeps the tree of nodes: their placement, order, life on the running scene, actions and drawing.
 * A parent owns its children and enters, exits and cleans them up with itself; callbacks on the
 * way may change the tree, so the walks that call them go over copies and check again. Nodes with
 * actions stand in one shared list, which advanceAllActions() walks each frame and then compacts.
 * Transforms and the order of children are marked stale by changes and worked out when next
 * needed.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <deque>

#include "engine/actions/Action.h"
#include "engine/core/Content.h"
#include "engine/core/Prefetch.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

size_t g_liveNodes = 0;
// One count for all parents, so that no two arrivals share a number and siblings of equal z order
// have a definite order.
uint64_t g_arrivals = 0;

// Each listed node knows its index here. The list is never destroyed, so that nodes dying as the
// process ends can still reach it.
std::vector<Node*>& nodesWithActions() {
    static auto* nodes = new std::vector<Node*>;
    return *nodes;
}

}  // namespace

Node::Node() {
    ++g_liveNodes;
    // Pauses the timers of a node that has not entered yet; enter() lets them run.
    syncTimers();
}

Node::~Node() {
    --g_liveNodes;
    // The slot is emptied, not erased: the list may be being walked, and the other nodes' slots
    // must stay right.
    if (m_actionSlot != kUnlisted) nodesWithActions()[m_actionSlot] = nullptr;
    for (Node* child : m_children) child->m_parent = nullptr;
}

size_t Node::liveCount() {
    return g_liveNodes;
}

std::string Node::className() const {
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view full = name.get();
    // Without a colon rfind() gives npos, and adding 1 wraps to 0, which keeps the whole name;
    // "engine::Layer" gives "Layer".
    return std::string(full.substr(full.rfind(':') + 1));
}

void Node::copyNodeState(const Node& from) {
    m_position = from.m_position;
    m_anchor = from.m_anchor;
    m_size = from.m_size;
    m_scaleX = from.m_scaleX;
    m_scaleY = from.m_scaleY;
    m_rotation = from.m_rotation;
    m_color = from.m_color;
    m_opacity = from.m_opacity;
    m_visible = from.m_visible;
    m_tintsChildren = from.m_tintsChildren;
    m_zOrder = from.m_zOrder;
    m_tag = from.m_tag;
    m_name = from.m_name;
    m_transformStale = true;
}

// Place

void Node::setPosition(Point position) {
    m_position = position;
    m_transformStale = true;
}

void Node::setScaleXY(float x, float y) {
    m_scaleX = x;
    m_scaleY = y;
    m_transformStale = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformStale = true;
}

void Node::setAnchor(Point anchor) {
    m_anchor = anchor;
    m_transformStale = true;
}

void Node::setSize(Size size) {
    m_size = size;
    m_transformStale = true;
}

void Node::setOrigin(Origin origin) {
    m_origin = origin;
    m_transformStale = true;
}

const Transform& Node::toParent() const {
    // Clears the mark as it reads it; whatever changes a field used below must set it again.
    if (!std::exchange(m_transformStale, false)) return m_toParent;
    const float cosine = m_rotation == 0 ? 1 : std::cos(toRadians(m_rotation));
    // Negative, so that positive degrees turn clockwise with y pointing up.
    const float sine = m_rotation == 0 ? 0 : -std::sin(toRadians(m_rotation));
    const Transform turn{cosine * m_scaleX, sine * m_scaleX, -sine * m_scaleY, cosine * m_scaleY};
    const Point pivot =
        m_origin == Origin::Anchor ? Point{} : Point{m_anchor.x * m_size.width, m_anchor.y * m_size.height};
    // Keeps the pivot in place while the node turns and scales about it. With PlacedCorner, size
    // 100, anchor 0.5, scale 2 and position 10, the shift is 10 + 50 - 100 = -40: the node spans
    // -40 to 160 and its centre stays at 60.
    const Point shift = m_position + (m_origin == Origin::PlacedCorner ? pivot : Point{}) - turn.apply(pivot);
    return m_toParent = {turn.a, turn.b, turn.c, turn.d, shift.x, shift.y};
}

Transform Node::toScreen() const {
    // Only each node's own step is cached; the chain up to the root is multiplied anew at every
    // call.
    return m_parent ? m_parent->toScreen() * toParent() : toParent();
}

Rect Node::localBounds() const {
    if (m_origin != Origin::Anchor) return {Point{}, m_size};
    // With Origin::Anchor the local zero is the anchor itself, so the bounds begin to the left of
    // and below it.
    return {Point{-m_anchor.x * m_size.width, -m_anchor.y * m_size.height}, m_size};
}

bool Node::isShowing() const {
    return m_visible && (!m_parent || m_parent->isShowing());
}

// The tree

void Node::addChild(Node* child) {
    if (!child) return;
    // A node that is a child already is not attached again, and its enter() does nothing if it
    // runs.
    if (child->m_parent != this) attach(child);
    if (isRunning()) child->enter();
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    // For a node that is already a child attach() is skipped, so its new z order has to be marked
    // here.
    m_childrenUnsorted |= child->m_parent == this;
    addChild(child);
}

void Node::attach(Node* child) {
    // Without clean-up, so that its actions and timers survive the move from one parent to
    // another.
    child->removeFromParent(false);
    // Appending keeps the order if the last child's z order is no higher: 0 after 5 needs a sort,
    // 5 after 5 does not.
    m_childrenUnsorted |= !m_children.empty() && m_children.back()->m_zOrder > child->m_zOrder;
    m_children.emplace_back(child);
    child->m_parent = this;
    child->m_arrival = ++g_arrivals;
}

void Node::joinParent(Node* parent) {
    if (!parent) return;
    parent->attach(this);
    // Entering waits for the frame's end, and is dropped if the node has died or has no running
    // parent by then.
    Director::instance().atEndOfFrame([self = WeakRef<Node>(this)] {
        if (self && self->m_parent && self->m_parent->isRunning()) self->enter();
    });
}

void Node::removeChild(Node* child, bool cleanUp) {
    if (!child || child->m_parent != this) return;
    // The parent's reference may be the last one; this keeps the child alive through its exit and
    // until the pool drains.
    ReleasePool::keep(child);
    // It exits while m_parent is still set, so that its onExit() can reach the parent.
    child->exit();
    if (cleanUp) child->cleanUp();
    if (child->m_parent != this) return;  // Its exit has moved or removed it already.
    child->m_parent = nullptr;
    std::erase(m_children, child);
}

void Node::removeChildByTag(int tag) {
    removeChild(childByTag(tag));
}

void Node::removeAllChildren() {
    for (Node* child : children()) removeChild(child);
}

void Node::removeFromParent(bool cleanUp) {
    if (m_parent) m_parent->removeChild(this, cleanUp);
}

void Node::setZOrder(int zOrder) {
    m_zOrder = zOrder;
    // A new arrival number puts it after the siblings of the same z order, even when the z order
    // is unchanged.
    m_arrival = ++g_arrivals;
    if (m_parent) m_parent->m_childrenUnsorted = true;
}

void Node::sortChildren() const {
    if (!std::exchange(m_childrenUnsorted, false)) return;
    std::sort(m_children.begin(), m_children.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        // Arrival numbers differ, so the result is definite although std::sort is not stable.
        return std::pair(a->m_zOrder, a->m_arrival) < std::pair(b->m_zOrder, b->m_arrival);
    });
}

std::vector<Node*> Node::children() const {
    sortChildren();
    // A copy, so that callers may add or remove children while going over it; it does not keep
    // them alive.
    return {m_children.begin(), m_children.end()};
}

Node* Node::childByTag(int tag) const {
    sortChildren();
    for (Node* child : m_children) {
        // With duplicate tags the child first in drawing order wins.
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

void Node::walk(const std::function<void(Node*)>& function) {
    function(this);
    // The children are listed after the function has run, so those it adds are visited too.
    for (Node* child : children()) child->walk(function);
}

Node* Node::findByName(std::string_view name) const {
    // Breadth first, so a nearer node wins over a deeper one of the same name. The node itself is
    // not considered.
    for (std::deque<const Node*> open{this}; !open.empty(); open.pop_front()) {
        open.front()->sortChildren();
        for (Node* child : open.front()->m_children) {
            if (child->m_name == name) return child;
            if (!child->m_children.empty()) open.push_back(child);
        }
    }
    return nullptr;
}

void Node::reportMissingNode(std::string_view name) {
    reportMissing("widget", name);
}

// Entering and leaving

void Node::enter() {
    if (m_stage != Stage::Idle) return;
    // Set before the hooks, so that children added in them enter at once.
    m_stage = Stage::Running;
    syncTimers();
    runningChanged();
    onEnter();
    // Again, for an onEnter() override that does not call the base; children that have entered
    // already return at once.
    enterChildren();
    // A node added after its parent's transition has finished will not be told by the parent, so
    // it finishes its own here.
    if (m_parent && m_parent->m_transitionFinished) finishTransition();
}

void Node::onEnter() {
    enterChildren();
}

void Node::enterChildren() {
    for (Node* child : children()) {
        // A sibling's entering may have removed this child or made the parent exit.
        if (isRunning() && child->m_parent == this) child->enter();
    }
}

void Node::finishTransition() {
    // Passes once for each entry; exit() sets the mark back.
    if (!isRunning() || std::exchange(m_transitionFinished, true)) return;
    onEnterTransitionDidFinish();
    for (Node* child : children()) child->finishTransition();
}

void Node::exit() {
    if (m_stage != Stage::Running) return;
    // While Exiting, neither enter() nor another exit() gets past its first line.
    m_stage = Stage::Exiting;
    m_transitionFinished = false;
    onExit();
    exitChildren();
    m_stage = Stage::Idle;
    // A pause does not outlast the exit: the node runs when it enters again.
    m_paused = false;
    // The timers are only paused here; cleanUp() is what drops them.
    syncTimers();
    runningChanged();
}

void Node::onExit() {
    exitChildren();
}

void Node::exitChildren() {
    for (Node* child : children()) child->exit();
}

void Node::cleanUp() {
    stopAllActions();
    unscheduleAll();
    for (Node* child : m_children) child->cleanUp();
}

// Actions and timers

// The node whose actions are being advanced holds them still: those it starts meanwhile wait here, and join its
// list when the walk is over. Only one node's actions advance at a time.
namespace {

const Node* g_walking = nullptr;
std::vector<RunningAction> g_arriving;

// A node's actions, those that are waiting to join them included.
template <typename Actions, typename Visit>
void forEachAction(const Node* node, Actions& actions, const Visit& visit) {
    for (auto& run : actions) visit(run);
    // Only the node being walked can have actions waiting.
    if (g_walking != node) return;
    for (RunningAction& run : g_arriving) visit(run);
}

}  // namespace

void Node::runAction(Action* action, int tag) {
    if (!action) return;
    if (m_actionSlot == kUnlisted) {
        m_actionSlot = static_cast<uint32_t>(nodesWithActions().size());
        nodesWithActions().push_back(this);
    }
    // Adding to m_actions during the walk could move the action that is being advanced.
    std::vector<RunningAction>& list = g_walking == this ? g_arriving : m_actions;
    RunningAction& run = list.emplace_back(RunningAction{this, {}, tag});
    action->appendTo(run.program);
    const auto reading = std::ranges::find_if(run.program, &Step::readsBeyond);
    // Remembers the first step that reads outside its program, for the prefetching in
    // advanceAllActions().
    if (reading != run.program.end()) run.readingBeyond = static_cast<uint32_t>(reading - run.program.begin());
    // What it starts meanwhile may move the list, but not the program.
    Step* program = run.program.data();
    // The first step starts at once, not at the next frame. `run` must not be used after this.
    if (program) program->start(*this);
}

// A stopped action is only marked: it may be the one that is running. advanceActions() sweeps it up.
void Node::stopAction(int tag) {
    forEachAction(this, m_actions, [tag](RunningAction& run) { run.stopped |= run.tag == tag; });
}

void Node::stopAllActions() {
    forEachAction(this, m_actions, [](RunningAction& run) { run.stopped = true; });
}

bool Node::hasAction(int tag) const {
    bool found = false;
    forEachAction(this, m_actions,
                  [&found, tag](const RunningAction& run) { found |= run.tag == tag && !run.stopped; });
    return found;
}

size_t Node::actionCount() const {
    size_t count = 0;
    forEachAction(this, m_actions, [&count](const RunningAction& run) { count += !run.stopped; });
    return count;
}

void Node::advanceActions(float seconds) {
    g_walking = this;
    // Stops midway when an action makes the node exit or pause; the sweep below still takes place.
    for (size_t i = 0, count = m_actions.size(); i < count && isRunning() && !m_paused; ++i) {
        RunningAction& run = m_actions[i];
        // Only the first step is advanced from here; true from it ends the whole action.
        if (!run.stopped && !run.program.empty() && run.program.front().advance(run, seconds)) run.stopped = true;
    }
    g_walking = nullptr;
    std::erase_if(m_actions, [](const RunningAction& run) { return run.stopped; });
    for (RunningAction& run : g_arriving) {
        // One that was stopped while it waited never joins.
        if (!run.stopped) m_actions.push_back(std::move(run));
    }
    g_arriving.clear();
}

// A node leaves the list when it has no actions left after a frame, or when it dies. The walk asks for memory some
// nodes ahead of itself, a level deeper the nearer a node comes: the node, its list of actions, their programs, and
// what a step that reads beyond its program points to, in two levels; the step may have ended, which costs a wasted
// request at most.
void Node::advanceAllActions(float seconds) {
    constexpr size_t kApart = 3, kStages = 5;
    constexpr size_t kProgramBytes = 8 * sizeof(Step);
    // A node's own fields and the first of what a subclass adds, which its actions set too.
    constexpr size_t kNodeBytes = 256;
    std::vector<Node*>& nodes = nodesWithActions();
    // Nodes listed during the walk lie beyond this count and wait for the next frame. The list may
    // move as they are added, so it is read by index.
    const size_t count = nodes.size();
    const auto ahead = [&nodes, count](size_t i, size_t stage) -> const Node* {
        // At node 10, stage 5 looks at node 25 and stage 1 at node 13.
        const size_t at = i + stage * kApart;
        return at < count ? nodes[at] : nullptr;
    };
    const auto beyond = [](const Node* node, int depth) {
        for (const RunningAction& run : node->m_actions) {
            if (run.readingBeyond != RunningAction::kNone) run.program[run.readingBeyond].prefetch(depth);
        }
    };
    for (size_t i = 0; i < count; ++i) {
        if (const Node* node = ahead(i, kStages)) prefetch(node, kNodeBytes);
        if (const Node* node = ahead(i, kStages - 1)) {
            prefetch(node->m_actions.data(), node->m_actions.size() * sizeof(RunningAction));
        }
        if (const Node* node = ahead(i, kStages - 2)) {
            for (const RunningAction& run : node->m_actions) {
                prefetch(run.program.data(), std::min(kProgramBytes, run.program.size() * sizeof(Step)));
            }
        }
        if (const Node* node = ahead(i, kStages - 3)) beyond(node, 0);
        if (const Node* node = ahead(i, kStages - 4)) beyond(node, 1);
        // Held, since its own actions may remove it; the slots of dead nodes are null and skipped.
        if (const Ref<Node> node = nodes[i]) node->advanceActions(seconds);
    }
    size_t kept = 0;
    for (Node* node : nodes) {
        if (!node) continue;
        if (node->m_actions.empty()) {
            node->m_actionSlot = kUnlisted;
            continue;
        }
        node->m_actionSlot = static_cast<uint32_t>(kept);
        // Writes at or before the place being read, so compacting in place loses nothing: A, null,
        // B becomes A, B, with B's slot now 1.
        nodes[kept++] = node;
    }
    nodes.resize(kept);
}

void Node::pause() {
    m_paused = true;
    syncTimers();
}

void Node::resume() {
    m_paused = false;
    syncTimers();
}

void Node::syncTimers() {
    // Timers run only while the node has entered and is not paused.
    if (isRunning() && !m_paused) return Scheduler::instance().resumeTarget(this);
    Scheduler::instance().pauseTarget(this);
}

void Node::after(float delay, std::function<void()> function) {
    Scheduler::instance().after(this, delay, std::move(function));
}

// Drawing

void Node::visit(Renderer& renderer, const DrawState& inherited) {
    // With opacity 0 the children vanish too if they are tinted; otherwise they may still show and
    // must be visited.
    if (!m_visible || (m_opacity == 0 && m_tintsChildren)) return;
    constexpr float kUnit = 1.0f / 255;
    DrawState passed = inherited;
    passed.toScreen = inherited.toScreen * toParent();
    // The tint multiplies down the tree: opacity 128 under an inherited alpha of 0.5 gives about
    // 0.25.
    const DrawState own{passed.toScreen, inherited.red * m_color.r * kUnit, inherited.green * m_color.g * kUnit,
                        inherited.blue * m_color.b * kUnit, inherited.alpha * m_opacity * kUnit};
    drawTree(renderer, own, m_tintsChildren ? own : passed);
}

namespace {

// A layer of fish holds thousands of children, each read by its visit from memory that the rasteriser has taken
// the caches from; the walk asks for a few siblings ahead of the one it visits.
void visitFrom(std::vector<Ref<Node>>::const_iterator child, std::vector<Ref<Node>>::const_iterator end,
               Renderer& renderer, const DrawState& passed) {
    constexpr ptrdiff_t kAhead = 4;
    // A node's fields that drawing reads lie together at its start, up to its children; a subclass's first fields
    // (a sprite's picture and flips) follow the node's.
    constexpr size_t kDrawnBytes = 136, kSubclassBytes = 24;
    // Of ten children, the one at index 5 asks for the one at 9; from index 6 on there is none
    // left to ask for.
    if (end - child > kAhead) {
        const auto* next = reinterpret_cast<const char*>(child[kAhead].get());
        prefetch(next, kDrawnBytes);
        prefetch(next + sizeof(Node), kSubclassBytes);
    }
    (*child)->visit(renderer, passed);
}

}  // namespace

void Node::drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) {
    sortChildren();
    // Goes over the list itself, not a copy, so drawing must not add or remove children. Those of
    // negative z order come before the node's own picture, the others after it.
    auto child = m_children.cbegin();
    for (; child != m_children.cend() && (*child)->m_zOrder < 0; ++child) {
        visitFrom(child, m_children.cend(), renderer, passed);
    }
    draw(renderer, own);
    for (; child != m_children.cend(); ++child) visitFrom(child, m_children.cend(), renderer, passed);
}

// Draws every child in order without the node's own picture, so there is no split at z order 0.
void Node::drawChildren(Renderer& renderer, const DrawState& passed) {
    sortChildren();
    for (auto child = m_children.cbegin(); child != m_children.cend(); ++child) {
        visitFrom(child, m_children.cend(), renderer, passed);
    }
}

Scene::Scene() {
    // Placed by its bottom left corner, while scaling and turning go about the centre.
    setOrigin(Origin::PlacedCorner);
    setAnchor({0.5f, 0.5f});
    setSize(kDesignSize);
}

}  // namespace engine
