/*
 * Builds the single-step actions that move, scale, turn, fade, tint or otherwise change a node.
 * The helpers stack up: change() pairs a function that reads a starting value with one that sets
 * the node from it, over() drops the starting value, atOnce() also drops the duration, and
 * travel() adds the bookkeeping for positions. Making an action touches no node: begin() and
 * update() run later, on the step's copy in the node's list.
 */
#include "engine/actions/Actions.h"

#include <algorithm>

#include "engine/actions/Motion.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LoadingBar.h"

namespace engine::act {
namespace {

// A tween that reads a starting value from its node, and then sets the node from that value and the share. It is
// held by value in its step.
template <typename Read, typename Apply>
struct Change {
    // Reading here, not when the action is made, lets a step in a sequence start from where the
    // step before it left the node, and each new round from where the last one ended.
    void begin(Node& node) { from = read(node); }
    void update(Node& node, float share) { apply(node, from, share); }

    Read read;
    Apply apply;
    std::invoke_result_t<Read, Node&> from{};
};

template <typename Read, typename Apply>
Action* change(float seconds, Ease ease, Read read, Apply apply) {
    return make<Action>(
        std::vector{Step::tween(seconds, std::move(ease), Change<Read, Apply>{std::move(read), std::move(apply)})});
}

template <typename Apply>
Action* over(float seconds, Ease ease, Apply apply) {
    return change(
        seconds, std::move(ease), [](Node&) { return 0; },
        [apply = std::move(apply)](Node& node, int, float share) { apply(node, share); });
}

template <typename Apply>
Action* atOnce(Apply apply) {
    // With no duration the step ends on its first advance, so apply runs once with a share of 1
    // and the frame's whole time is left for the next step.
    return over(0, {}, [apply = std::move(apply)](Node& node, float) { apply(node); });
}

// Follows a path given from the starting point, and keeps whatever else moves the node meanwhile.
template <typename Path>
Action* travel(float seconds, Ease ease, Path path) {
    struct Journey {
        Point start, drift, last;
    };
    return change(
        seconds, std::move(ease),
        [](Node& node) {
            return Journey{node.position(), {}, node.position()};
        },
        [path = std::move(path)](Node& node, Journey& journey, float share) {
            // Whatever the position has gained since this step last set it came from elsewhere and
            // joins the drift. If a second move shifts the node by (5, 0) between two frames, the
            // path goes on (5, 0) further along, and moveTo() ends at its position plus the drift.
            journey.drift += node.position() - journey.last;
            node.setPosition(path(journey.start, share) + journey.drift);
            journey.last = node.position();
        });
}

Point between(Point from, Point to, float share) {
    // Interpolating in floats can miss the end by a rounding error, so a share of 1 gives the
    // target itself. Eased shares beyond 1 still go through mix().
    return share == 1 ? to : mix(from, to, share);
}

Point hop(float height, int jumps, float share) {
    // With 2 jumps a share of 0.75 gives a phase of 0.5, the top of the second hop, where 4 * 0.5
    // * 0.5 makes the full height. A share of 1 gives phase 0, back on the ground.
    const float phase = std::fmod(share * static_cast<float>(jumps), 1.0f);
    return {0, height * 4 * phase * (1 - phase)};
}

Point bezier(Point a, Point b, Point c, Point d, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

Point spline(const std::vector<Point>& points, float tension, float share) {
    // The points must not be empty, which splineTo() checks. With 4 points a share of 0.5 gives
    // place 1.5, halfway from points[1] to points[2]. A share of 1 gives i = last and a curve
    // share of 0, which is the last point itself.
    const int last = static_cast<int>(points.size()) - 1;
    const float place = share * static_cast<float>(last);
    const int i = std::clamp(static_cast<int>(place), 0, last);
    const auto at = [&](int index) { return points[std::clamp(index, 0, last)]; };
    // The tangent at a point is (1 - tension) / 2 of the way between its neighbours, and a Bezier
    // handle is a third of the tangent, hence the 6.
    const float pull = (1 - tension) / 6;
    return bezier(at(i), at(i) + (at(i + 1) - at(i - 1)) * pull, at(i + 1) - (at(i + 2) - at(i)) * pull, at(i + 1),
                  place - static_cast<float>(i));
}

Point scaleOf(Node& node) {
    return {node.scaleX(), node.scaleY()};
}

// An unchanged ratio goes through setScale(), which subclasses may watch.
void applyScale(Node& node, Point scale) {
    if (scale.x == scale.y) return node.setScale(scale.x);
    node.setScaleXY(scale.x, scale.y);
}

float rotationOf(Node& node) {
    return node.rotation();
}

template <typename Apply>
Action* onSprite(float seconds, Apply apply) {
    return over(seconds, {}, [apply](Node& node, float share) {
        if (auto* sprite = dynamic_cast<Sprite*>(&node)) apply(*sprite, share);
    });
}

// Shows an animation's frames in turn: the first at once, and a frame only when it changes. What kind of node
// shows them is found once, not at each frame or round.
struct Frames {
    void begin(Node& node) {
        if (!std::exchange(found, true)) {
            sprite = dynamic_cast<Sprite*>(&node);
            image = sprite ? nullptr : dynamic_cast<Image*>(&node);
        }
        shown = 0;
        show(animation->frames[0]);
    }
    void update(Node&, float share) {
        const size_t count = animation->frames.size();
        // Of 4 frames a share of 0.5 shows frame 2; a share of 1 gives 4, one past the end, and is
        // held at 3.
        const auto frame = static_cast<uint32_t>(std::min(static_cast<size_t>(share * static_cast<float>(count)), count - 1));
        if (std::exchange(shown, frame) != frame) show(animation->frames[frame]);
    }
    void show(const Picture* picture) const {
        if (sprite) sprite->setPicture(picture);
        if (image) image->setPicture(picture);
    }

    const Animation* animation;
    Sprite* sprite = nullptr;
    Image* image = nullptr;
    uint32_t shown = 0;
    bool found = false;
};

}  // namespace

Action* delay(float seconds) {
    return over(seconds, {}, [](Node&, float) {});
}

Action* call(std::function<void()> function) {
    return atOnce([function = std::move(function)](Node&) {
        if (function) function();
    });
}

Action* removeSelf() {
    return atOnce([](Node& node) { node.removeFromParent(); });
}

Action* show() {
    return atOnce([](Node& node) { node.setVisible(true); });
}

Action* hide() {
    return atOnce([](Node& node) { node.setVisible(false); });
}

Action* place(Point position) {
    return atOnce([position](Node& node) { node.setPosition(position); });
}

Action* tween(float seconds, std::function<void(float)> update, Ease ease) {
    return over(seconds, std::move(ease), [update = std::move(update)](Node&, float share) { update(share); });
}

Action* moveTo(float seconds, Point position, Ease ease) {
    return travel(seconds, std::move(ease), [=](Point start, float share) { return between(start, position, share); });
}

Action* moveBy(float seconds, Point offset, Ease ease) {
    return travel(seconds, std::move(ease), [=](Point start, float share) { return start + offset * share; });
}

Action* jumpTo(float seconds, Point position, float height, int jumps, Ease ease) {
    return travel(seconds, std::move(ease), [=](Point start, float share) {
        return between(start, position, share) + hop(height, jumps, share);
    });
}

Action* jumpBy(float seconds, Point offset, float height, int jumps, Ease ease) {
    return travel(seconds, std::move(ease),
                  [=](Point start, float share) { return start + offset * share + hop(height, jumps, share); });
}

Action* bezierTo(float seconds, Point control1, Point control2, Point end, Ease ease) {
    return travel(seconds, std::move(ease),
                  [=](Point start, float share) { return bezier(start, control1, control2, end, share); });
}

Action* bezierBy(float seconds, Point control1, Point control2, Point end, Ease ease) {
    return travel(seconds, std::move(ease),
                  [=](Point start, float share) { return start + bezier({}, control1, control2, end, share); });
}

Action* splineTo(float seconds, std::vector<Point> points, float tension, Ease ease) {
    return travel(seconds, std::move(ease), [points = std::move(points), tension](Point start, float share) {
        return points.empty() ? start : spline(points, tension, share);
    });
}

Action* scaleTo(float seconds, float scale, Ease ease) {
    return scaleXYTo(seconds, scale, scale, std::move(ease));
}

Action* scaleXYTo(float seconds, float x, float y, Ease ease) {
    return change(seconds, std::move(ease), scaleOf, [=](Node& node, Point from, float share) {
        applyScale(node, between(from, {x, y}, share));
    });
}

Action* scaleBy(float seconds, float factor, Ease ease) {
    // The target hangs on the starting scale, so repeated rounds compound: from 2, a factor of 1.5
    // gives 3 and then 4.5.
    return change(seconds, std::move(ease), scaleOf,
                  [=](Node& node, Point from, float share) { applyScale(node, between(from, from * factor, share)); });
}

Action* rotateTo(float seconds, float degrees, Ease ease) {
    return change(seconds, std::move(ease), rotationOf, [=](Node& node, float from, float share) {
        // The remainder is the signed shorter turn, from -180 to 180. From 350 to 10 it is 20, so
        // the rotation runs from -10 to 10 and ends on the given degrees exactly.
        node.setRotation(degrees - std::remainder(degrees - from, 360.0f) * (1 - share));
    });
}

Action* rotateBy(float seconds, float degrees, Ease ease) {
    return change(seconds, std::move(ease), rotationOf,
                  [=](Node& node, float from, float share) { node.setRotation(from + degrees * share); });
}

Action* fadeIn(float seconds, Ease ease) {
    // Serves as the read function, so the node turns transparent when the step begins; the 0 it
    // returns is not used.
    const auto vanish = [](Node& node) {
        node.setOpacity(0);
        return 0;
    };
    return change(seconds, std::move(ease), vanish,
                  [](Node& node, int, float share) { node.setOpacity(mixByte(0, 255, share)); });
}

Action* fadeOut(float seconds, Ease ease) {
    return fadeTo(seconds, 0, std::move(ease));
}

Action* fadeTo(float seconds, uint8_t opacity, Ease ease) {
    return change(
        seconds, std::move(ease), [](Node& node) { return node.opacity(); },
        [=](Node& node, uint8_t from, float share) { node.setOpacity(mixByte(from, opacity, share)); });
}

Action* tintTo(float seconds, Color color, Ease ease) {
    return change(
        seconds, std::move(ease), [](Node& node) { return node.color(); },
        [=](Node& node, Color from, float share) {
            node.setColor(
                {mixByte(from.r, color.r, share), mixByte(from.g, color.g, share), mixByte(from.b, color.b, share)});
        });
}

Action* blink(float seconds, int times) {
    return change(
        seconds, {}, [](Node& node) { return node.isVisible(); },
        [=](Node& node, bool wasVisible, float share) {
            // Each blink is hidden for its first half and visible for its second: with 2 blinks a
            // share of 0.3 gives 0.6, visible, and 0.6 gives 0.2, hidden. The end restores what
            // begin() found.
            node.setVisible(share == 1 ? wasVisible : std::fmod(share * static_cast<float>(times), 1.0f) > 0.5f);
        });
}

Action* animate(const Animation* animation, float speed) {
    // Frames reads frames[0] as it begins, so an animation without frames must not reach it. The
    // result is an action and not null, so callers can run it as it is.
    if (!animation || animation->frames.empty()) return delay(0);
    return make<Action>(std::vector{Step::tween(animation->duration() / speed, {}, Frames{animation})});
}

Action* animate(std::string_view name, float speed) {
    return animate(Pictures::animation(name), speed);
}

Action* flipX(bool flipped) {
    return onSprite(0, [flipped](Sprite& sprite, float) { sprite.setFlipX(flipped); });
}

Action* flipY(bool flipped) {
    return onSprite(0, [flipped](Sprite& sprite, float) { sprite.setFlipY(flipped); });
}

Action* waves(float seconds, int cells, int waveCount, float amplitude) {
    return onSprite(seconds, [=](Sprite& sprite, float share) {
        sprite.setRipple({cells, share * static_cast<float>(waveCount) * 2 * kPi, amplitude});
    });
}

Action* progress(float seconds, float fromPercent, float toPercent, Ease ease) {
    return over(seconds, std::move(ease), [=](Node& node, float share) {
        // Starts from the given percent, not from the one the node shows. Nodes of other kinds are
        // left alone.
        if (auto* timer = dynamic_cast<ProgressTimer*>(&node)) timer->setPercent(mix(fromPercent, toPercent, share));
        if (auto* bar = dynamic_cast<LoadingBar*>(&node)) bar->setPercent(mix(fromPercent, toPercent, share));
    });
}

}  // namespace engine::act
