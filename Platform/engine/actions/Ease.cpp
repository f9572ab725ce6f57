/*
 * Supplies the curves that bend a tween's or a key's share of time; named() finds them by name for
 * data. Each out curve with an in partner is its mirror, 1 - in(1 - t). Step::advanceTween() ends
 * on a share of 1 without asking the curve, so a tween lands exactly even if its curve does not.
 */
#include "engine/actions/Ease.h"

#include <cmath>
#include <map>

#include "engine/core/Geometry.h"

namespace engine::ease {

Ease in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

Ease out(float rate) {
    return [rate](float t) { return 1 - std::pow(1 - t, rate); };
}

Ease inOut(float rate) {
    return [rate](float t) { return t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2; };
}

Ease elasticOut(float period) {
    // At t = 0 the sine's angle is -90 degrees, so the curve starts at 1 - 1 = 0. At t = 1 the
    // swing has shrunk to at most 1/1024.
    return [period](float t) { return 1 + std::exp2(-10 * t) * std::sin((t - period / 4) * 2 * kPi / period); };
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    return (1 - std::cos(t * kPi)) / 2;
}

float expIn(float t) {
    // Without the case for 0 the curve would start at 2^-10; expOut() and expInOut() rely on it
    // for their ends too.
    return t == 0 ? 0 : std::exp2(10 * (t - 1));
}

float expOut(float t) {
    return 1 - expIn(1 - t);
}

float expInOut(float t) {
    return t < 0.5f ? expIn(2 * t) / 2 : 1 - expIn(2 - 2 * t) / 2;
}

float backIn(float t) {
    constexpr float kOvershoot = 1.70158f;
    // Falls below 0 until t is about 0.63: at 0.5 it is about -0.088. Users must bear shares
    // outside 0 to 1.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOut(float t) {
    return 1 - backIn(1 - t);
}

// A fall and three ever lower hops, all on one parabola.
float bounceOut(float t) {
    struct Arc {
        float end, peakTime, peak;
    };
    // Each hop ends where its parabola is back at 1: the first, from 1 to 2, gives 0.5 * 0.5 +
    // 0.75.
    constexpr Arc kArcs[] = {{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {2.75f, 2.625f, 0.984375f}};
    const float time = t * 2.75f;
    for (const Arc& arc : kArcs) {
        if (time < arc.end) return (time - arc.peakTime) * (time - arc.peakTime) + arc.peak;
    }
    return 1;
}

Ease named(std::string_view name) {
    // Not deleted, so the curves can still be used while other statics are destroyed.
    static const auto* curves = new std::map<std::string_view, Ease>{{"in", in()},
                                                                     {"out", out()},
                                                                     {"inOut", inOut()},
                                                                     {"elasticOut", elasticOut()},
                                                                     {"sineIn", sineIn},
                                                                     {"sineOut", sineOut},
                                                                     {"sineInOut", sineInOut},
                                                                     {"expIn", expIn},
                                                                     {"expOut", expOut},
                                                                     {"expInOut", expInOut},
                                                                     {"backIn", backIn},
                                                                     {"backOut", backOut},
                                                                     {"bounceOut", bounceOut},
                                                                     {"step", [](float t) { return std::floor(t); }}};
    const auto found = curves->find(name);
    return found == curves->end() ? Ease{} : found->second;
}

}  // namespace engine::ease
