// The actions that arrange other actions in time. Each is one step at the head of its parts' steps.
#include <algorithm>

#include "engine/actions/Actions.h"

namespace engine::act {
namespace {

Action* arranged(Step head, const std::vector<Action*>& parts) {
    std::vector<Step> program{head};
    uint32_t count = 0;
    for (Action* part : parts) {
        if (!part) continue;
        part->appendTo(program);
        ++count;
    }
    program.front().arrange(count, static_cast<uint32_t>(program.size()));
    return make<Action>(std::move(program));
}

}  // namespace

Action* sequence(const std::vector<Action*>& steps) {
    return arranged(Step::sequence(1), steps);
}

// A spawn marks its parts that have ended in a word of bits; wider ones nest.
Action* spawn(const std::vector<Action*>& parallel) {
    constexpr size_t kWidest = 64;
    std::vector<Action*> parts;
    std::ranges::copy_if(parallel, std::back_inserter(parts), [](Action* part) { return part != nullptr; });
    while (parts.size() > kWidest) {
        std::vector<Action*> wider;
        for (size_t from = 0; from < parts.size(); from += kWidest) {
            const size_t to = std::min(parts.size(), from + kWidest);
            wider.push_back(arranged(Step::spawn(), std::vector<Action*>(parts.begin() + from, parts.begin() + to)));
        }
        parts = std::move(wider);
    }
    return arranged(Step::spawn(), parts);
}

Action* repeat(Action* action, int times) {
    return arranged(Step::sequence(std::max(times, 0)), {action});
}

Action* forever(Action* action) {
    if (action) {
        std::vector<Step> program;
        action->appendTo(program);
        if (program.size() == 1 && program.front().kind() == Step::Kind::Tween) {
            program.front().repeatForever();
            return make<Action>(std::move(program));
        }
    }
    return arranged(Step::sequence(-1), {action});
}

Action* speed(Action* action, float factor) {
    return action ? arranged(Step::speed(factor), {action}) : nullptr;
}

}  // namespace engine::act
