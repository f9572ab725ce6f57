// What a player does: touches, the back key, typing; and what the host does.
#include <algorithm>

#include "driver/Driver.h"
#include "foundation/dialog/DialogBase.h"

using namespace engine;

namespace {

// The longest that `settledTarget` waits for its target to come to rest.
constexpr double kSettleSeconds = 3;
constexpr double kDragSeconds = 0.25;

// x is taken before y, since each call to `number` uses up a word of the step.
Point pointOf(Words& words) {
    const double x = words.number();
    return {x, words.number()};
}

// A menu is pressed at its item.
Node* pressable(Node* node) {
    // Takes the first item when there are several; a node without items is pressed itself.
    const auto items = node->childrenOfType<MenuItem>();
    return items.empty() ? node : items.front();
}

// Goes outwards from the nearest parent and measures the centre again at each level, because
// scrolling an inner view moves the node within the outer ones. Page views are left as they are,
// and so is a view that already holds the centre.
void scrollIntoView(Node* node) {
    for (Node* above = node->parent(); above; above = above->parent()) {
        auto* view = dynamic_cast<ScrollView*>(above);
        const Point centre = node->worldBounds().centre();
        if (!view || dynamic_cast<PageView*>(view) || view->containsWorldPoint(centre)) continue;
        // The distance from the middle of the view to the target, in the view's own coordinates;
        // scrolling by it brings the target to the middle.
        const Point away = view->toLocal(centre) - view->localBounds().centre();
        // The offset grows with x but against y. With an offset of 40 and a target 120 below the
        // middle, `away.y` is -120 and the new offset 160.
        view->scrollTo(view->offset() + (view->direction() == ScrollView::Direction::Horizontal ? away.x : -away.y));
    }
}

// A closing dialog takes every touch until it has gone.
bool aDialogIsClosing(Driver& driver) {
    return std::ranges::any_of(driver.nodes(), [](Node* node) {
        const auto* dialog = dynamic_cast<const DialogBase*>(node);
        return dialog && dialog->isClosing();
    });
}

// Like a player, waits until the target has come, its dialog has stopped moving and any dialog that is closing has
// gone.
Node* settledTarget(Driver& driver, const std::string& path) {
    // A scale of zero matches no visible target, so the first look cannot pass for rest and two
    // looks in a row have to agree.
    Transform last{.a = 0};
    driver.waitFor(
        [&] {
            // Comes before the lookup, so `last` stays untouched while a dialog is closing.
            if (aDialogIsClosing(driver)) return false;
            const auto found = driver.find(path);
            if (std::ranges::none_of(found, &Node::isShowing)) return false;
            const Node* target = pressable(driver.showing(path));
            // Puts the target's position through its parent's transform. Its own scale stays out
            // of it, so a button that pulses on the spot still counts as settled, while a dialog
            // that is growing does not.
            const Transform now =
                target->parent()->toScreen() * Transform{.tx = target->position().x, .ty = target->position().y};
            const Transform before = std::exchange(last, now);
            // The scale terms have to be equal, but the position may drift by less than half a
            // unit between two looks.
            return now.a == before.a && now.b == before.b &&
                   Point(now.tx, now.ty).distanceTo({before.tx, before.ty}) < 0.5f;
        },
        kSettleSeconds);
    // Looked up again whether the wait succeeded or ran out, so a target that never came is
    // reported by `showing`.
    Node* target = pressable(driver.showing(path));
    scrollIntoView(target);
    return target;
}

// The widget or item that a layer has pressed, or else the layer itself.
const Node* pressedBy(const Layer* layer) {
    // A touch group or a menu may have taken the touch without pressing anything, and then the
    // answer is null. A null layer fails both casts and comes back as null too.
    if (const auto* group = dynamic_cast<const TouchGroup*>(layer)) return group->touchedWidget();
    const auto* menu = dynamic_cast<const Menu*>(layer);
    return menu ? static_cast<const Node*>(menu->selectedItem()) : layer;
}

std::string describe(const Node* node) {
    return !node ? "nothing" : node->name().empty() ? node->className() : node->name();
}

// One full touch: settle, touch down, check who took it, hold for `seconds`, let go, then give the
// game a frame to react. `mustLand` decides whether a touch taken by something else fails the
// step.
void press(Driver& driver, const std::string& path, double seconds, bool mustLand) {
    // Held by a `Ref` because the node is still used after the touch has run the game's own
    // handlers.
    const Ref<Node> target = settledTarget(driver, path);
    const Point centre = target->worldBounds().centre();
    require(kScreen.contains(centre), path + " is off the screen");
    const Node* taker = nullptr;
    driver.input([&] { taker = pressedBy(driver.overlay().touchBegan(centre)); });
    // When the layer that took the touch reports nothing pressed, a menu item is looked for once
    // more in its own menu.
    if (!taker && dynamic_cast<MenuItem*>(target.get())) taker = pressedBy(dynamic_cast<Menu*>(target->parent()));
    require(!mustLand || taker == target, "the touch went to " + describe(taker));
    driver.wait(seconds);
    driver.input([&] { driver.overlay().touchEnded(centre); });
    driver.frame();
    driver.waitForWaitingDialogs();
}

const StepKind kTap("tap", [](Driver& driver, Words& words) { press(driver, words.word(), 0.05, true); });

// Like `tap`, but passes whatever takes the touch, for instance to show that a covered button does
// nothing.
const StepKind kPoke("poke", [](Driver& driver, Words& words) { press(driver, words.word(), 0.05, false); });

const StepKind kPress("press", [](Driver& driver, Words& words) {
    // Read in a statement of its own: C++ does not fix the order in which arguments are evaluated,
    // and the path comes before the seconds.
    const std::string path = words.word();
    press(driver, path, words.number(), true);
});

const StepKind kDoubleTap("double tap", [](Driver& driver, Words& words) {
    const std::string path = words.word();
    // Taken before the first tap, so the second lands on the same point even if that tap moved the
    // target, and without another wait for it to settle.
    const Point centre = settledTarget(driver, path)->worldBounds().centre();
    press(driver, path, 0.05, true);
    driver.stroke(centre, centre, 0.05);
});

const StepKind kTouch("touch", [](Driver& driver, Words& words) {
    const Point point = pointOf(words);
    driver.stroke(point, point, 0.05);
});

const StepKind kHold("hold", [](Driver& driver, Words& words) {
    const Point point = pointOf(words);
    driver.stroke(point, point, words.number());
});

const StepKind kDrag("drag", [](Driver& driver, Words& words) {
    const Point from = pointOf(words);
    const Point to = pointOf(words);
    // The seconds may be left out, which gives a quarter of a second.
    driver.stroke(from, to, words.number(kDragSeconds));
});

const StepKind kBack("back", [](Driver& driver, Words&) {
    driver.input([&] { driver.overlay().pressBack(); });
    driver.frame();
});

TextField& focusedField() {
    require(Input::focusedField(), "no text field has the keyboard");
    return *Input::focusedField();
}

// Types the whole rest of the line, spaces included.
const StepKind kType("type", [](Driver&, Words& words) { focusedField().insertText(words.rest()); });

// Asks for the focused field on each round, so losing the keyboard midway fails the step.
const StepKind kErase("erase", [](Driver&, Words&) {
    while (!focusedField().text().empty()) focusedField().deleteBackward();
});

const StepKind kBackground("background", [](Driver& driver, Words&) { driver.sandbox().setInBackground(true); });

const StepKind kForeground("foreground", [](Driver& driver, Words&) { driver.sandbox().setInBackground(false); });

// Turns the step's word into a reply; a word outside the table fails the step with the list of
// choices.
SandboxHost::Reply replyOf(Words& words) {
    using enum SandboxHost::Reply;
    const std::map<std::string, SandboxHost::Reply> replies{
        {"ok", Accept}, {"cancel", Cancel}, {"lost", Lost}, {"twice", Repeated}, {"ask", AskThePlayer}};
    const auto reply = replies.find(words.word());
    require(reply != replies.end(), "the host answers ok, cancel, lost, twice or ask");
    return reply->second;
}

// Sets how the host will answer; the step itself starts no payment.
const StepKind kHostPay("host pay",
                        [](Driver& driver, Words& words) { driver.sandbox().host().setPayReply(replyOf(words)); });

const StepKind kHostAdvert("host advert", [](Driver& driver, Words& words) {
    driver.sandbox().host().setAdvertReply(replyOf(words));
});

const StepKind kHostReview("host review", [](Driver& driver, Words& words) {
    driver.sandbox().host().setReviewReply(replyOf(words));
});

const StepKind kStopServices("stop services", [](Driver& driver, Words&) { driver.sandbox().stopServices(); });

}  // namespace
