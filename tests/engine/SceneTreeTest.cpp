/*
 * Checks how nodes, touches, actions and timers behave when a callback changes the very thing
 * being walked, and how composed actions share out time. The fixture gives every test an empty
 * scene that already runs; tests that need time to pass advance it by a frame or by seconds. Spy
 * nodes write their enter, exit and touch calls to the fixture's log in the order they happen, so
 * one comparison checks both order and number. Their hooks make changes from inside a callback.
 */
#include "StageTest.h"

namespace {

using SceneTreeTest = StageTest;

// Logs first, then runs the hook, then calls Base, so whatever a hook sets off is logged after
// this node's line and before the lines of children that Base enters.
template <typename Base>
class Spy : public Base {
public:
    Spy(Log& log, std::string name, Node* parent = nullptr) : m_log(log) {
        // Named before it joins, so that any line logged from the join on bears the name.
        this->setName(std::move(name));
        this->joinParent(parent);
    }

    void onEnter() override {
        m_log.push_back("enter " + this->name());
        if (whileEntering) whileEntering();
        Base::onEnter();
    }
    void onExit() override {
        m_log.push_back("exit " + this->name());
        if (whileExiting) whileExiting();
        Base::onExit();
    }
    // Not marked override, so Base need not declare it; where Base has a matching virtual, as the
    // touch test needs of Layer, it still overrides that.
    bool touchBegan(const Touch&) {
        m_log.push_back(this->name());
        if (whenTouched) whenTouched();
        return true;
    }
    void touchEnded(const Touch&) { m_log.push_back(this->name() + " ended"); }

    // Tested before each call, because calling an empty std::function throws.
    std::function<void()> whileEntering, whileExiting, whenTouched;

private:
    Log& m_log;
};

TEST_F(SceneTreeTest, ChildAddedWhileItsSceneEntersEntersOnceAndAfterTheOldSceneHasLeft) {
    m_scene->addChild(make<Spy<Node>>(m_log, "old"));
    auto* next = make<Spy<Scene>>(m_log, "next");
    next->addChild(make<Spy<Node>>(m_log, "early"));
    // By now runningScene() must already give `next`, or "late" would join the scene that has just
    // left.
    next->whileEntering = [&] { runningScene()->addChild(make<Spy<Node>>(m_log, "late")); };

    Director::instance().replaceScene(next);
    // The swap waits for the frame; until then the old scene stays the running one.
    EXPECT_EQ(runningScene(), m_scene);
    runFrame();
    // "late" enters as soon as it is added, ahead of "early", which waits for Base::onEnter. That
    // walk over the children must then pass over "late", or it would be logged twice.
    EXPECT_THAT(m_log, ElementsAre("enter old", "exit old", "enter next", "enter late", "enter early"));
}

TEST_F(SceneTreeTest, OverlayThatJoinsInItsConstructorEntersOnceWhetherOrNotItsCreatorEntersIt) {
    auto* entered = make<Spy<Node>>(m_log, "entered", m_scene);
    // Entered by hand, then added to the parent it has already joined: together these may enter it
    // only once.
    entered->enter();
    m_scene->addChild(entered);
    // Nobody enters this one, so the frames of run() have to.
    make<Spy<Node>>(m_log, "forgotten", m_scene);
    run(0.1);
    EXPECT_THAT(m_log, ElementsAre("enter entered", "enter forgotten"));
}

TEST_F(SceneTreeTest, NodeMayRemoveItsParentInsideAnyOfItsCallbacks) {
    using Arm = std::function<void(Spy<Layer>*, std::function<void()>)>;
    const Arm ways[] = {[](auto* node, auto remove) { node->after(0, remove); },
                        [](auto* node, auto remove) {
                            // The second call must not run: the removal ends the sequence halfway.
                            node->runAction(act::sequence({act::call(remove), act::call([] { FAIL(); })}));
                        },
                        [](auto* node, auto remove) {
                            node->whenTouched = remove;
                            node->setTouchEnabled(true);
                            tap({1, 1});
                        },
                        [](auto* node, auto remove) {
                            // The removals nest here: leaving the parent calls the hook, which
                            // removes the parent while its child is still on the way out.
                            node->whileExiting = remove;
                            node->removeFromParent();
                        }};
    const size_t nodesBefore = Node::liveCount();
    for (const Arm& arm : ways) {
        Node* parent = m_scene->addAt(Node::create(), {});
        auto* node = parent->addAt(make<Spy<Layer>>(m_log, "node"), {});
        runFrame();
        // Holds plain pointers, so setTag relies on the engine keeping the node alive until the
        // callback returns.
        arm(node, [parent, node] {
            parent->removeFromParent();
            node->setTag(1);  // Still alive.
        });
        run(0.1);
        // The node outlives its callback but not the frames after it: the count is back where it
        // was before the loop.
        EXPECT_EQ(Node::liveCount(), nodesBefore);
    }
    // One exit for each of the four ways, the nested one included.
    EXPECT_EQ(std::ranges::count(m_log, "exit node"), 4);
}

TEST_F(SceneTreeTest, TouchesGoByPriorityThenNewestAndStopAtTheFirstThatSwallows) {
    const auto add = [&](const char* name, int priority, bool swallows) {
        auto* layer = m_scene->addAt(make<Spy<Layer>>(m_log, name), {});
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        return layer;
    };
    add("behind", 5, false);
    add("older", 0, true);
    auto* removed = add("removed", 0, true);
    add("newer", 0, false);
    // Removes a layer that this same touch has yet to reach; as a swallowing one it would have
    // kept the touch from "older".
    add("first", -1, false)->whenTouched = [&] { removed->removeFromParent(); };
    m_log.clear();
    tap({1, 1});
    // The lower number goes first: -1, then the zeros from newest to oldest. "older" swallows, so
    // "behind" at 5 gets nothing, and the end goes only to the three that took the beginning.
    EXPECT_THAT(m_log,
                ElementsAre("first", "exit removed", "newer", "older", "first ended", "newer ended", "older ended"));

    m_log.clear();
    Input::removeAllTouchHandlers();
    tap({1, 1});
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SceneTreeTest, WorldPointsFollowAnchorScaleAndClockwiseRotation) {
    Node* node = m_scene->addAt(Node::create(), {100, 100});
    node->setSize({20, 10});
    node->setAnchor({0.5f, 0.5f});
    node->setScale(2);
    node->setRotation(90);
    // The anchor lies at (10, 5) in the node, so (20, 5) is 10 to its right; scale makes that 20,
    // and the clockwise quarter turn points it down: (100, 100 - 20).
    EXPECT_LT(node->toWorld({20, 5}).distanceTo({100, 80}), 0.01f);
    EXPECT_LT(node->toLocal({100, 80}).distanceTo({20, 5}), 0.01f);
}

TEST_F(SceneTreeTest, SequencesCarryTimeOverAndPauseWithTheirNode) {
    Node* node = m_scene->addAt(Node::create(), {});
    // A round takes 0.025 s, so 40 rounds fill exactly the two half seconds run unpaused. Time
    // lost at the joins between parts would leave the node short of (40, 40).
    node->runAction(act::repeat(act::sequence({act::moveBy(0.01f, {1, 0}), act::moveBy(0.015f, {0, 1})}), 40));
    node->runAction(act::forever(act::call([] {})), 7);
    run(0.5);
    node->pause();
    run(1);
    EXPECT_NEAR(node->position().x, 20, 0.1);
    node->resume();
    run(0.5);
    EXPECT_LT(node->position().distanceTo({40, 40}), 0.01f);
    node->stopAction(7);
    EXPECT_EQ(node->actionCount(), 0u);
}

TEST_F(SceneTreeTest, SpawnsEndWithTheirLastPartHoweverWideAndStopFromInside) {
    Node* node = m_scene->addAt(Node::create(), {});
    int rounds = 0;
    std::vector<Action*> parts;
    // The parts last 0.001 to 0.07 s, so a round ends at 0.07 s and the second, given the 0.03 s
    // left of the first run, at 0.14 s. Two rounds of 70 moves by 1 make 140.
    for (int i = 0; i < 70; ++i) parts.push_back(act::moveBy(0.001f * static_cast<float>(i + 1), {1, 0}));
    node->runAction(act::repeat(act::sequence({act::spawn(parts), act::call([&rounds] { ++rounds; })}), 2));
    run(0.1);
    EXPECT_EQ(rounds, 1);
    run(0.1);
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->position().x, 140, 0.01);
    EXPECT_EQ(node->actionCount(), 0u);

    Node* stopper = m_scene->addAt(Node::create(), {});
    // The first part stops the spawn that is running it, so the move beside it may not take even
    // one step.
    stopper->runAction(act::spawn({act::call([stopper] { stopper->stopAllActions(); }), act::moveBy(1, {5, 0})}), 3);
    run(0.5);
    EXPECT_EQ(stopper->position().x, 0);
    EXPECT_FALSE(stopper->hasAction(3));
}

TEST_F(SceneTreeTest, ArrangementsHandTheTimeTheirPartsLeaveToWhatFollows) {
    struct Case {
        const char* name;
        // Takes the node because one case moves it from inside a call.
        std::function<Action*(Node*)> action;
        double seconds;
        Point reached;
    };
    // In the second case the doubled speed ends the first move at 0.25 s, and the other 0.25 s
    // carries the next one a quarter of its way: 15 of 60.
    const Case cases[] = {
        {"a speed quickens its part", [](Node*) { return act::speed(act::moveBy(1, {60, 0}), 2); }, 0.25, {30, 0}},
        {"a speed hands back time by the wall clock",
         [](Node*) { return act::sequence({act::speed(act::moveBy(0.5f, {60, 0}), 2), act::moveBy(1, {0, 60})}); }, 0.5,
         {60, 15}},
        {"a spawn ends with its longest part",
         [](Node*) {
             // The longest part ends at 0.5 s, leaving 0.25 s for the last move: 60 + 15 = 75.
             return act::sequence(
                 {act::spawn({act::moveBy(0.25f, {60, 0}), act::moveBy(0.5f, {0, 60})}), act::moveBy(1, {60, 0})});
         },
         0.75, {75, 60}},
        {"repeats inside repeats run every round",
         [](Node*) {
             // A round is 2 x 0.1 + 0.05 = 0.25 s, so three are over by 0.75 s, with 3 x 2 x 6 =
             // 36 across and 18 up.
             return act::repeat(
                 act::sequence({act::repeat(act::moveBy(0.1f, {6, 0}), 2), act::moveBy(0.05f, {0, 6})}), 3);
         },
         1, {36, 18}},
        {"an endless tween carries time into its next round",
         [](Node*) { return act::forever(act::moveBy(0.1f, {6, 0})); }, 0.25, {15, 0}},
        {"an endless round that takes no time ends the frame once a round shows it",
         [](Node* node) { return act::forever(act::call([node] { node->setPositionX(node->position().x + 1); })); },
         0.25, {30, 0}},
        {"empty arrangements take no time",
         [](Node*) {
             // Only the last move takes time, so half its length is done after 0.25 s.
             return act::sequence({act::sequence({}), act::spawn({}), act::repeat(act::moveBy(1, {60, 0}), 0),
                                   act::forever(nullptr), act::moveBy(0.5f, {0, 60})});
         },
         0.25, {0, 30}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Node* node = m_scene->addAt(Node::create(), {});
        node->runAction(test.action(node));
        run(test.seconds);
        EXPECT_LT(node->position().distanceTo(test.reached), 0.01f) << node->position().x << ", " << node->position().y;
        node->removeFromParent();
    }
}

// A tween of the game's own: it counts its starts, and places its node by the share of its time gone.
class Stepper : public Tween {
public:
    explicit Stepper(float seconds) : Tween(seconds) {}

    int starts = 0;
    float share = 0;
    Node* node = nullptr;

private:
    void begin() override {
        ++starts;
        node = target();
    }
    void update(float now) override {
        share = now;
        // Each start shifts the place by 10, which makes a missed or doubled start show in the
        // position.
        target()->setPositionX(static_cast<float>(starts - 1) * 10 + now * 3);
    }
};

TEST_F(SceneTreeTest, AGamesOwnTweenStaysOneObjectThatStartsEachRoundOnItsNode) {
    Node* node = m_scene->addAt(Node::create(), {});
    Ref<Stepper> stepper = make<Stepper>(1);
    stepper->setDuration(0.05f);
    node->runAction(act::repeat(act::sequence({stepper.get(), act::moveBy(0.05f, {0, 6})}), 3));
    run(0.05);
    EXPECT_EQ(stepper->starts, 1);
    EXPECT_EQ(stepper->node, node);
    EXPECT_EQ(stepper->share, 1);
    run(1);
    EXPECT_EQ(stepper->starts, 3);
    // The third start ends at 2 x 10 + 3 = 23; the three plain moves add 18 upwards.
    EXPECT_LT(node->position().distanceTo({23, 18}), 0.01f);
    EXPECT_EQ(node->actionCount(), 0u);
}

TEST_F(SceneTreeTest, ActionsStartedInsideTheWalkOfTheirNodeWaitForTheNextFrameAndCanBeStoppedMeanwhile) {
    Node* node = m_scene->addAt(Node::create(), {});
    int calls = 0;
    // Replaces itself by a move under the same tag, and starts more than the node's list had room for.
    const auto replace = [node, &calls] {
        ++calls;
        node->stopAction(1);
        node->runAction(act::moveBy(0.1f, {10, 0}), 1);
        for (int i = 0; i < 40; ++i) node->runAction(act::moveBy(0.1f, {0, 1}), 2);
        node->runAction(act::forever(act::call([] { FAIL(); })), 3);
        EXPECT_TRUE(node->hasAction(1));
        // The 41 moves, the endless call and the untagged move make 43; the action that is running
        // this call is stopped and no longer counts.
        EXPECT_EQ(node->actionCount(), 43u);
        node->stopAction(3);
        EXPECT_FALSE(node->hasAction(3));
    };
    node->runAction(act::forever(act::call(replace)), 1);
    node->runAction(act::moveBy(0.1f, {0, 5}));
    runFrame();
    EXPECT_EQ(calls, 1);
    // The new moves are listed but have not moved yet.
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(node->actionCount(), 42u);
    run(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(node->position().distanceTo({10, 45}), 0.01f);
    EXPECT_EQ(node->actionCount(), 0u);
}

struct Ticker : Object {
    void tick() {
        ++ticks;
        if (onTick) onTick();
    }

    int ticks = 0;
    std::function<void()> onTick;
};

TEST_F(SceneTreeTest, TimersCanBeChangedFromInsideAndDieWithTheirTarget) {
    Scheduler& scheduler = Scheduler::instance();
    Ref<Ticker> ticker = make<Ticker>();
    scheduler.schedule(ticker.get(), &Ticker::tick, 5);
    // The same target and method again replaces the interval: ten ticks in 10 s, where both timers
    // together would give 12.
    scheduler.schedule(ticker.get(), &Ticker::tick, 1);
    run(10);
    EXPECT_EQ(ticker->ticks, 10);

    ticker->onTick = [&] {
        scheduler.unschedule(ticker.get(), &Ticker::tick);
        scheduler.schedule(ticker.get(), &Ticker::tick, 2);
    };
    run(5);
    // Ticks come 1, 3 and 5 s into this run: the first still at the old interval, the others at
    // the new one.
    EXPECT_EQ(ticker->ticks, 13);

    scheduler.pauseTarget(ticker);
    run(5);
    EXPECT_EQ(ticker->ticks, 13);
    // Drops the last reference: the timer, though paused, may neither keep its target alive nor
    // outlast it.
    ticker = nullptr;
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

}  // namespace
