#include "engine/actions/Action.h"

#include "engine/core/Prefetch.h"

namespace engine {

// The game's tween is held by the step; the object keeps its own state, so that its maker may ask about it.
Step Step::custom(const Tween& tween) {
    using Held = Ref<Tween>;
    static constexpr TweenKind kKind{
        [](Step& step, Node& node) {
            Tween& held = *step.state<Held>();
            held.m_target = &node;
            step.m_duration = held.m_duration;
            held.begin();
        },
        [](Step& step, Node&, float share) { step.state<Held>()->update(share); },
        [](void* to, const void* from) { new (to) Held(*std::launder(static_cast<const Held*>(from))); },
        [](void* held) { std::launder(static_cast<Held*>(held))->~Held(); },
        [](const Step& step, int depth) {
            constexpr size_t kTweenBytes = 192;  // Past its own fields to the first of a subclass's.
            const Tween* held = step.state<Held>().get();
            if (depth == 0) return engine::prefetch(held, kTweenBytes);
            held->prefetch(depth - 1);
        },
    };
    Step step(Kind::Tween);
    step.m_duration = tween.duration();
    if (tween.ease()) step.m_ease = new Ease(tween.ease());
    step.m_tween = &kKind;
    new (step.m_state) Held(const_cast<Tween*>(&tween));
    return step;
}

void Action::appendTo(std::vector<Step>& program) const {
    program.insert(program.end(), m_program.begin(), m_program.end());
}

void Tween::appendTo(std::vector<Step>& program) const {
    program.push_back(Step::custom(*this));
}

}  // namespace engine
