// Easing curves: each maps the share of time gone, 0 to 1, to the share of the way made.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

// An empty one is linear.
using Ease = std::function<float(float)>;

namespace ease {

Ease in(float rate = 2);
Ease out(float rate = 2);
Ease inOut(float rate = 2);
Ease elasticOut(float period = 0.3f);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float expIn(float t);
float expOut(float t);
float expInOut(float t);
float backIn(float t);
float backOut(float t);
float bounceOut(float t);

// By the names above, or "step", which jumps at the end. Empty for any other name.
Ease named(std::string_view name);

}  // namespace ease
}  // namespace engine
