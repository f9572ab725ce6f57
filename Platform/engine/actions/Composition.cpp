// The actions that arrange other actions in time.
#include <algorithm>

#include "engine/actions/Actions.h"

namespace engine::act {
namespace {

std::vector<Ref<Action>> held(const std::vector<Action*>& actions) {
    std::vector<Ref<Action>> refs;
    for (Action* action : actions) {
        if (action) refs.emplace_back(action);
    }
    return refs;
}

// Runs its steps one after the other, so many times over; a negative count never ends.
class Sequence : public Action {
public:
    Sequence(const std::vector<Action*>& steps, int rounds)
        : m_steps(held(steps)), m_rounds(m_steps.empty() ? 0 : rounds) {}

    void start(Node* target) override {
        m_step = 0;
        m_round = 0;
        if (m_rounds != 0) m_steps[0]->start(target);
    }

    std::optional<float> advance(RunningAction& run, float seconds) override {
        for (float atRoundStart = -1; m_round != m_rounds;) {
            const auto left = m_steps[m_step]->advance(run, seconds);
            if (!left || run.stopped) return std::nullopt;
            seconds = *left;
            m_step = (m_step + 1) % m_steps.size();
            if (m_step == 0 && ++m_round == m_rounds) break;
            m_steps[m_step]->start(run.target);
            // An endless round that takes no time runs once a frame.
            if (m_step == 0 && m_rounds < 0 && std::exchange(atRoundStart, seconds) == seconds) return std::nullopt;
        }
        return seconds;
    }

private:
    std::vector<Ref<Action>> m_steps;
    int64_t m_rounds;
    int64_t m_round = 0;
    size_t m_step = 0;
};

class Spawn : public Action {
public:
    explicit Spawn(const std::vector<Action*>& parallel) : m_all(held(parallel)) {}

    void start(Node* target) override {
        m_open.assign(m_all.begin(), m_all.end());
        for (Action* action : m_open) action->start(target);
    }

    std::optional<float> advance(RunningAction& run, float seconds) override {
        float unused = seconds;
        for (Action*& action : m_open) {
            const auto left = action->advance(run, seconds);
            if (run.stopped) return std::nullopt;
            if (left) unused = std::min(unused, *left);
            if (left) action = nullptr;
        }
        std::erase(m_open, nullptr);
        return m_open.empty() ? std::optional(unused) : std::nullopt;
    }

private:
    std::vector<Ref<Action>> m_all;
    std::vector<Action*> m_open;
};

class Speed : public Action {
public:
    Speed(Action* action, float factor) : m_action(action), m_factor(factor) {}

    void start(Node* target) override { m_action->start(target); }

    std::optional<float> advance(RunningAction& run, float seconds) override {
        const auto left = m_action->advance(run, seconds * m_factor);
        return left ? std::optional(m_factor > 0 ? *left / m_factor : 0) : std::nullopt;
    }

private:
    Ref<Action> m_action;
    float m_factor;
};

}  // namespace

Action* sequence(const std::vector<Action*>& steps) {
    return make<Sequence>(steps, 1);
}

Action* spawn(const std::vector<Action*>& parallel) {
    return make<Spawn>(parallel);
}

Action* repeat(Action* action, int times) {
    return make<Sequence>(std::vector{action}, std::max(times, 0));
}

Action* forever(Action* action) {
    return make<Sequence>(std::vector{action}, -1);
}

Action* speed(Action* action, float factor) {
    return action ? make<Speed>(action, factor) : nullptr;
}

}  // namespace engine::act
