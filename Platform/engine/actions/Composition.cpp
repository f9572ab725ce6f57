// The actions that arrange other actions in time.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Prefetch.h"

namespace engine::act {
namespace {

// An action that another advances: at depth 0 its first lines, which hold what most actions read, below that what
// it points to.
void prefetchPart(const Action* part, int depth) {
    constexpr size_t kActionBytes = 128;
    if (depth == 0) return prefetch(part, kActionBytes);
    if (part) part->prefetch(depth - 1);
}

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
        m_current = m_rounds != 0 ? m_steps[0].get() : nullptr;
        if (m_current) m_current->start(target);
    }

    // The step under way is held apart from the list, so that a frame in the middle of a step touches only it.
    std::optional<float> advance(RunningAction& run, float seconds) override {
        for (float atRoundStart = -1; m_round != m_rounds;) {
            const auto left = m_current->advance(run, seconds);
            if (!left || run.stopped) return std::nullopt;
            seconds = *left;
            m_step = (m_step + 1) % m_steps.size();
            if (m_step == 0 && ++m_round == m_rounds) break;
            m_current = m_steps[m_step].get();
            m_current->start(run.target);
            // An endless round that takes no time runs once a frame.
            if (m_step == 0 && m_rounds < 0 && std::exchange(atRoundStart, seconds) == seconds) return std::nullopt;
        }
        return seconds;
    }

    void prefetch(int depth) const override { prefetchPart(m_current, depth); }

private:
    std::vector<Ref<Action>> m_steps;
    Action* m_current = nullptr;
    int64_t m_rounds;
    int64_t m_round = 0;
    size_t m_step = 0;
};

// Runs its parts side by side and ends with the last of them. The parts that have ended are marked in a word of
// bits rather than kept in a second list; spawn() nests wider spawns.
class Spawn : public Action {
public:
    static constexpr size_t kWidest = 64;

    explicit Spawn(std::vector<Ref<Action>> parallel) : m_all(std::move(parallel)) {}

    void start(Node* target) override {
        m_ended = 0;
        for (Action* action : m_all) action->start(target);
    }

    std::optional<float> advance(RunningAction& run, float seconds) override {
        float unused = seconds;
        for (size_t i = 0; i < m_all.size(); ++i) {
            const uint64_t bit = uint64_t{1} << i;
            if (m_ended & bit) continue;
            const auto left = m_all[i]->advance(run, seconds);
            if (run.stopped) return std::nullopt;
            if (!left) continue;
            unused = std::min(unused, *left);
            m_ended |= bit;
        }
        return m_ended == allEnded() ? std::optional(unused) : std::nullopt;
    }

    // The list of parts is a level of its own.
    void prefetch(int depth) const override {
        if (depth == 0) return engine::prefetch(m_all.data(), m_all.size() * sizeof(m_all[0]));
        for (size_t i = 0; i < m_all.size(); ++i) {
            if (!(m_ended & uint64_t{1} << i)) prefetchPart(m_all[i], depth - 1);
        }
    }

private:
    uint64_t allEnded() const { return m_all.size() == kWidest ? ~uint64_t{0} : (uint64_t{1} << m_all.size()) - 1; }

    std::vector<Ref<Action>> m_all;
    uint64_t m_ended = 0;
};

class Speed : public Action {
public:
    Speed(Action* action, float factor) : m_action(action), m_factor(factor) {}

    void start(Node* target) override { m_action->start(target); }

    std::optional<float> advance(RunningAction& run, float seconds) override {
        const auto left = m_action->advance(run, seconds * m_factor);
        return left ? std::optional(m_factor > 0 ? *left / m_factor : 0) : std::nullopt;
    }

    void prefetch(int depth) const override { prefetchPart(m_action, depth); }

private:
    Ref<Action> m_action;
    float m_factor;
};

}  // namespace

Action* sequence(const std::vector<Action*>& steps) {
    return make<Sequence>(steps, 1);
}

Action* spawn(const std::vector<Action*>& parallel) {
    std::vector<Ref<Action>> parts = held(parallel);
    while (parts.size() > Spawn::kWidest) {
        std::vector<Ref<Action>> wider;
        for (size_t from = 0; from < parts.size(); from += Spawn::kWidest) {
            const size_t to = std::min(parts.size(), from + Spawn::kWidest);
            wider.emplace_back(make<Spawn>(std::vector<Ref<Action>>(parts.begin() + from, parts.begin() + to)));
        }
        parts = std::move(wider);
    }
    return make<Spawn>(std::move(parts));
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
