// A node of the scene tree: a place, a size, a tint, children, actions and timers.
// Opacity and colour pass down to the children. A node may remove itself or its parent inside any of its callbacks:
// what is removed lives until the frame ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class Renderer;
struct RunningAction;

inline constexpr int kNoTag = -1;

// What a node inherits when it is drawn.
struct DrawState {
    Transform toScreen;
    float red = 1, green = 1, blue = 1, alpha = 1;
};

class Node : public Object {
public:
    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;

    // Place. The position is that of the anchor, a fraction of the size; rotation is in degrees, clockwise.
    virtual void setPosition(Point position);
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    Point position() const { return m_position; }
    virtual void setScale(float scale) { setScaleXY(scale, scale); }
    void setScaleXY(float x, float y);
    void setScaleX(float x) { setScaleXY(x, m_scaleY); }
    void setScaleY(float y) { setScaleXY(m_scaleX, y); }
    float scale() const { return m_scaleX; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float rotation() const { return m_rotation; }
    void setAnchor(Point anchor);
    Point anchor() const { return m_anchor; }
    virtual void setSize(Size size);
    Size size() const { return m_size; }

    // Looks.
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Visible itself, and so are all its ancestors.
    bool isShowing() const;
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t opacity() const { return m_opacity; }
    void setColor(Color color) { m_color = color; }
    Color color() const { return m_color; }
    void setTintsChildren(bool tints) { m_tintsChildren = tints; }

    // Identity. Children may share a tag or a name; a look-up gives the first.
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& name() const { return m_name; }
    // The C++ class, without its namespace.
    std::string className() const;

    // The tree. Children are drawn by z-order, then in order of arrival; those below 0 behind their parent.
    // Adding null does nothing. Without a z-order or a tag the child keeps its own.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Adds the child at a position and returns it.
    template <typename T>
    T* addAt(T* child, Point position, int zOrder = 0, int tag = kNoTag) {
        if (child) child->setPosition(position);
        addChild(child, zOrder, tag);
        return child;
    }
    // Cleaning up stops the actions and timers of all that is removed.
    void removeChild(Node* child, bool cleanUp = true);
    void removeChildByTag(int tag);
    void removeAllChildren();
    void removeFromParent(bool cleanUp = true);
    virtual void setZOrder(int zOrder);
    int zOrder() const { return m_zOrder; }

    Node* parent() const { return m_parent; }
    // A copy, in drawing order: the tree may change while it is walked.
    std::vector<Node*> children() const;
    size_t childCount() const { return m_children.size(); }
    Node* childByTag(int tag) const;
    template <typename T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }
    template <typename T>
    std::vector<T*> childrenOfType() const {
        std::vector<T*> found;
        for (Node* child : children()) {
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        }
        return found;
    }
    // Calls the function for this node and all below it, parents first.
    void walk(const std::function<void(Node*)>& function);

    // The nearest node of that name below this one, or null.
    Node* findByName(std::string_view name) const;
    template <typename T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(findByName(name));
    }
    // The same for a node that must exist, and never null: a miss is reported and gives a stand-in that shows nothing.
    template <typename T = Node>
    T* get(std::string_view name) const {
        if (T* found = find<T>(name)) return found;
        reportMissingNode(name);
        return make<T>();
    }

    // Coordinates. Children stand relative to the bottom left corner, those of a widget relative to its anchor.
    const Transform& toParent() const;
    Transform toScreen() const;
    Point toWorld(Point local) const { return toScreen().apply(local); }
    Point toLocal(Point world) const { return toScreen().inverse().apply(world); }
    Point worldPosition() const { return m_parent ? m_parent->toWorld(m_position) : m_position; }
    Rect localBounds() const;
    // In the parent's coordinates.
    Rect boundingBox() const { return toParent().bounds(localBounds()); }
    Rect worldBounds() const { return toScreen().bounds(localBounds()); }
    bool containsWorldPoint(Point world) const { return localBounds().contains(toLocal(world)); }

    // Entering and leaving the running scene. A child added to a node that runs enters at once. enter() and exit()
    // do nothing when it has already happened, so each hook runs exactly once.
    void enter();
    void exit();
    bool isRunning() const { return m_stage == Stage::Running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // Stops the actions and timers of this node and all below it.
    void cleanUp();

    // Actions and timers advance only while the node runs and is not paused.
    void runAction(Action* action, int tag = kNoTag);
    void stopAction(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    size_t actionCount() const;
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    template <typename T, typename Signature>
    void schedule(Signature T::*method, float interval = 0) {
        Scheduler::instance().schedule(static_cast<T*>(this), method, interval);
    }
    template <typename T, typename Signature>
    void scheduleOnce(Signature T::*method, float delay) {
        Scheduler::instance().scheduleOnce(static_cast<T*>(this), method, delay);
    }
    template <typename Method>
    void unschedule(Method method) {
        Scheduler::instance().unschedule(this, method);
    }
    template <typename Method>
    bool isScheduled(Method method) const {
        return Scheduler::instance().isScheduled(this, method);
    }
    void unscheduleAll() { Scheduler::instance().unscheduleAll(this); }
    void after(float delay, std::function<void()> function);

    // Drawing, and the director's steps.
    void visit(Renderer& renderer, const DrawState& inherited);
    void finishTransition();
    static void advanceAllActions(float seconds);
    static size_t liveCount();

protected:
    enum class Origin : uint8_t {
        Corner,        // Placed by its anchor; local coordinates start at its corner.
        Anchor,        // Placed by its anchor; local coordinates start there too.
        PlacedCorner,  // Placed by its corner, where local coordinates start; the anchor is only its pivot.
    };
    void setOrigin(Origin origin);

    // For a node that joins its parent in its own constructor, where onEnter() could not reach the derived class.
    // It enters when its creator calls enter(), or else when the frame ends.
    void joinParent(Node* parent);

    virtual void draw(Renderer&, const DrawState&) {}
    // Draws the node and its children; `own` is its state, `passed` what they inherit.
    virtual void drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed);
    void drawChildren(Renderer& renderer, const DrawState& passed);
    // Called just before onEnter() and just after onExit().
    virtual void runningChanged() {}
    void copyNodeState(const Node& from);

private:
    enum class Stage : uint8_t { Idle, Running, Exiting };
    static constexpr uint32_t kUnlisted = UINT32_MAX;

    static void reportMissingNode(std::string_view name);
    void attach(Node* child);
    void sortChildren() const;
    void enterChildren();
    void exitChildren();
    void syncTimers();
    void advanceActions(float seconds);

    Point m_position;
    Point m_anchor;
    Size m_size;
    float m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    Color m_color;
    uint8_t m_opacity = 255;
    bool m_visible = true;
    bool m_tintsChildren = true;
    bool m_paused = false;
    bool m_transitionFinished = false;
    Origin m_origin = Origin::Corner;
    Stage m_stage = Stage::Idle;
    mutable bool m_transformStale = true;
    mutable bool m_childrenUnsorted = false;
    // What drawing reads comes first, together: the place and looks above, then these.
    int m_zOrder = 0;
    mutable Transform m_toParent;
    mutable std::vector<Ref<Node>> m_children;
    // Near the flags that a frame reads with them. The slot is the node's place in the list of nodes whose actions
    // advance, if it is there.
    uint32_t m_actionSlot = kUnlisted;
    int m_tag = kNoTag;
    std::vector<RunningAction> m_actions;
    uint64_t m_arrival = 0;
    std::string m_name;
    Node* m_parent = nullptr;
};

// The root of a screen.
class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
};

}  // namespace engine
