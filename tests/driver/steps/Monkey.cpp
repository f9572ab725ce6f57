// A player without a plan: random taps, drags and back keys, mostly on what can be pressed.
#include <random>

#include "driver/Driver.h"

using namespace engine;

namespace {

// Plays at random until a deadline: each turn draws one number to choose an action, sends it
// through the driver, then pauses. Taps aim mostly at the centre of a showing, touchable widget or
// menu item, and at any point of the design area when there is none.
class Monkey {
public:
    explicit Monkey(Driver& driver) : m_driver(driver), m_luck(driver.options().seed + Clock::monotonicMillis()) {}

    void play(double seconds) {
        const int64_t end = Clock::monotonicMillis() + static_cast<int64_t>(seconds * 1000);
        // Should it find the way out, the game stays.
        m_driver.sandbox().host().desktop().quit = [] { Director::instance().cancelEnd(); };
        // The deadline is checked only between turns, so a long press or a stay in the background
        // can run past it.
        while (Clock::monotonicMillis() < end) {
            act();
            m_driver.wait(between(0, 1) < 0.2f ? 0 : between(0.05f, 1.2f));
        }
    }

private:
    float between(float low, float high) { return std::uniform_real_distribution(low, high)(m_luck); }
    Point anywhere() { return {between(0, kDesignSize.width), between(0, kDesignSize.height)}; }

    void act() {
        using enum SandboxHost::Reply;
        // One roll in 0..100 picks the action by rising thresholds: below 70 a tap on something
        // pressable, to 80 a tap anywhere, to 86 a long press, to 93 a drag, to 97 the back key. A
        // roll of 98 with no field focused falls through to the reply branch.
        const float roll = between(0, 100);
        const Point point = roll < 70 ? somethingPressable() : anywhere();
        if (roll < 80) return m_driver.stroke(point, point, 0.05);
        if (roll < 86) return m_driver.stroke(point, point, between(0.5f, 4));
        if (roll < 93) return m_driver.stroke(point, anywhere(), 0.3);
        if (roll < 97) return m_driver.input([this] { m_driver.overlay().pressBack(); });
        if (roll < 98.5f && Input::focusedField())
            return m_driver.input([] { Input::focusedField()->insertText("海%s13800138000"); });
        if (roll < 99.5f) {
            m_driver.sandbox().host().setPayReply(between(0, 1) < 0.3f ? Accept : Cancel);
            return m_driver.sandbox().host().setAdvertReply(between(0, 1) < 0.5f ? Accept : Cancel);
        }
        m_driver.input([this] { m_driver.sandbox().setInBackground(true); });
        m_driver.wait(between(0, 5));
        m_driver.input([this] { m_driver.sandbox().setInBackground(false); });
    }

    // Those drawn last are on top, and are chosen more often.
    Point somethingPressable() {
        std::vector<Point> places;
        for (const Node* node : m_driver.nodes()) {
            const auto* widget = dynamic_cast<const Widget*>(node);
            const bool pressable = widget ? widget->isTouchable() : dynamic_cast<const MenuItem*>(node) != nullptr;
            if (!pressable || !node->isShowing()) continue;
            if (const Point centre = node->worldBounds().centre(); kScreen.contains(centre)) places.push_back(centre);
        }
        if (places.empty()) return anywhere();
        // Squaring favours small offsets from the end: with 10 places, a draw of 0.5 gives 0.25 *
        // 10, cut to 2, hence index 7. The 0.999 limit keeps the offset below the size, as the
        // unsigned subtraction would otherwise wrap.
        const auto fromTop =
            static_cast<size_t>(std::pow(between(0, 0.999f), 2.0f) * static_cast<float>(places.size()));
        return places[places.size() - 1 - fromTop];
    }

    Driver& m_driver;
    std::mt19937 m_luck;
};

const StepKind kMonkey("monkey", [](Driver& driver, Words& words) { Monkey(driver).play(words.number()); });

}  // namespace
