// The stock actions. Times are in seconds, angles in degrees clockwise:
//     node->runAction(act::sequence({act::scaleTo(0.3f, 1, ease::backOut), act::delay(1), act::removeSelf()}));
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

struct Animation;

namespace act {

// Null entries are skipped.
Action* sequence(const std::vector<Action*>& steps);
Action* spawn(const std::vector<Action*>& parallel);
Action* repeat(Action* action, int times);
Action* forever(Action* action);
Action* speed(Action* action, float factor);

Action* delay(float seconds);
Action* call(std::function<void()> function);
Action* removeSelf();
Action* show();
Action* hide();
Action* place(Point position);
// Calls the function each frame with the eased share, 0 to 1.
Action* tween(float seconds, std::function<void(float)> update, Ease ease = {});

// Moves that run side by side add up.
Action* moveTo(float seconds, Point position, Ease ease = {});
Action* moveBy(float seconds, Point offset, Ease ease = {});
Action* jumpTo(float seconds, Point position, float height, int jumps, Ease ease = {});
Action* jumpBy(float seconds, Point offset, float height, int jumps, Ease ease = {});
Action* bezierTo(float seconds, Point control1, Point control2, Point end, Ease ease = {});
Action* bezierBy(float seconds, Point control1, Point control2, Point end, Ease ease = {});
// A cardinal spline through the points; tension 1 gives straight lines.
Action* splineTo(float seconds, std::vector<Point> points, float tension = 0, Ease ease = {});

Action* scaleTo(float seconds, float scale, Ease ease = {});
Action* scaleXYTo(float seconds, float x, float y, Ease ease = {});
Action* scaleBy(float seconds, float factor, Ease ease = {});
// Takes the shorter way round.
Action* rotateTo(float seconds, float degrees, Ease ease = {});
Action* rotateBy(float seconds, float degrees, Ease ease = {});

// fadeIn starts from transparent; fadeOut and fadeTo start from the node's opacity.
Action* fadeIn(float seconds, Ease ease = {});
Action* fadeOut(float seconds, Ease ease = {});
Action* fadeTo(float seconds, uint8_t opacity, Ease ease = {});
Action* tintTo(float seconds, Color color, Ease ease = {});
Action* blink(float seconds, int times);

// For sprites. animate() plays the frames once; a missing animation is reported and takes no time.
Action* animate(const Animation* animation, float speed = 1);
Action* animate(std::string_view name, float speed = 1);
Action* flipX(bool flipped);
Action* flipY(bool flipped);
Action* waves(float seconds, int cells, int waveCount, float amplitude);

// For progress timers and loading bars.
Action* progress(float seconds, float fromPercent, float toPercent, Ease ease = {});

}  // namespace act
}  // namespace engine
