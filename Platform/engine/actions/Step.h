// The steps that a running action is made of, held by value in its node's list: what a frame advances.
#pragma once

#include <new>
#include <optional>
#include <vector>

#include "engine/actions/Ease.h"
#include "engine/core/Prefetch.h"

namespace engine {

class Node;
class Step;
class Tween;
struct RunningAction;

// What the steps of one kind of tween do with the state they hold. One table serves every step of that kind.
struct TweenKind {
    void (*begin)(Step& step, Node& node);
    void (*update)(Step& step, Node& node, float share);
    void (*copy)(void* to, const void* from);
    void (*destroy)(void* state);
    // Starts bringing in what the next update reads beyond the step, `depth` levels down; null when it reads
    // nothing else.
    void (*prefetch)(const Step& step, int depth);
};

// One step of an action's program: a tween, or an arrangement of the steps right after it. A step and all below it
// take `span` places, so its next sibling is that many places on. A step fills one line of the cache: what a frame
// reads of it comes in at once, and a tween whose state is larger keeps that state in a box of its own.
class alignas(64) Step {
public:
    enum class Kind : uint8_t { Tween, Sequence, Spawn, Speed };
    static constexpr size_t kStateBytes = 32;

    // A tween of `seconds` whose state has begin(Node&) and update(Node&, float share); update() always ends with a
    // share of 1.
    template <typename State>
    static Step tween(float seconds, const Ease& ease, State state);
    // An arrangement; its parts are appended after it, and then it is arranged.
    static Step sequence(int rounds);
    static Step spawn();
    static Step speed(float factor);
    // A tween of the game's own, which lives on as an object.
    static Step custom(const Tween& tween);

    Step(const Step& other);
    Step& operator=(const Step& other);
    ~Step();

    Kind kind() const { return m_kind; }
    // Reads memory outside the program as it advances.
    bool readsBeyond() const { return m_tween && m_tween->prefetch; }
    uint32_t span() const { return m_span; }
    // Ends an arrangement, once the steps of its parts follow it in `span - 1` places.
    void arrange(uint32_t parts, uint32_t span);
    // A tween that starts again whenever it ends holds its endless round itself, as one step.
    void repeatForever() { m_endless = true; }
    template <typename State>
    State& state() {
        if constexpr (boxed<State>()) return **std::launder(reinterpret_cast<State**>(m_state));
        return *std::launder(reinterpret_cast<State*>(m_state));
    }
    template <typename State>
    const State& state() const {
        return const_cast<Step*>(this)->state<State>();
    }

    // Called before the first advance(), and again for each repetition.
    void start(Node& target);
    // Once the step is over, gives the part of `seconds` that it did not need.
    std::optional<float> advance(RunningAction& run, float seconds);
    // Starts bringing in what the step reads beyond the program, `depth` levels down, if it reads anything.
    void prefetch(int depth) const {
        if (readsBeyond()) m_tween->prefetch(*this, depth);
    }

private:
    struct Arrangement {
        int32_t rounds = 0, round = 0;  // Sequences: a negative count never ends.
        uint32_t parts = 0;
        uint32_t part = 0, at = 1;  // Sequences: the part under way, and how far it is from here.
        union {
            uint64_t ended = 0;  // Spawns: one bit a part.
            float factor;        // Speeds.
        };
    };

    template <typename State>
    static constexpr bool boxed() {
        return sizeof(State) > kStateBytes || alignof(State) > 8;
    }
    template <typename State>
    static const TweenKind& kindOf();
    explicit Step(Kind kind) : m_kind(kind) {}
    Arrangement& arrangement() { return state<Arrangement>(); }
    const Arrangement& arrangement() const { return state<Arrangement>(); }
    Step* first() { return this + 1; }
    const Step* first() const { return this + 1; }
    std::optional<float> advanceTween(Node& target, float seconds);
    std::optional<float> advanceEndlessly(RunningAction& run, float seconds);
    std::optional<float> advanceSequence(RunningAction& run, float seconds);
    std::optional<float> advanceSpawn(RunningAction& run, float seconds);

    const TweenKind* m_tween = nullptr;
    Ease* m_ease = nullptr;  // Null when linear.
    float m_duration = 0;
    float m_elapsed = 0;
    uint32_t m_span = 1;
    Kind m_kind;
    bool m_endless = false;
    alignas(8) unsigned char m_state[kStateBytes];
};

static_assert(sizeof(Step) == 64);

// A node's hold on one of its actions.
struct RunningAction {
    Node* target;
    std::vector<Step> program;
    int tag;
    bool stopped = false;  // Set by a callback of the action itself, it ends the steps that would follow.
    // The first of its steps that reads memory outside the program, which a walk may ask for; kNone if none does.
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t readingBeyond = kNone;
};

template <typename State>
const TweenKind& Step::kindOf() {
    static constexpr TweenKind kKind{
        [](Step& step, Node& node) { step.state<State>().begin(node); },
        [](Step& step, Node& node, float share) { step.state<State>().update(node, share); },
        [](void* to, const void* from) {
            if constexpr (boxed<State>()) {
                *static_cast<State**>(to) = new State(**static_cast<State* const*>(from));
            } else {
                new (to) State(*std::launder(static_cast<const State*>(from)));
            }
        },
        [](void* held) {
            if constexpr (boxed<State>()) {
                delete *static_cast<State**>(held);
            } else {
                std::launder(static_cast<State*>(held))->~State();
            }
        },
        boxed<State>() ? +[](const Step& step, int depth) {
            if (depth == 0) engine::prefetch(&step.state<State>(), sizeof(State));
        } : nullptr,
    };
    return kKind;
}

template <typename State>
Step Step::tween(float seconds, const Ease& ease, State state) {
    Step step(Kind::Tween);
    step.m_duration = seconds;
    if (ease) step.m_ease = new Ease(ease);
    step.m_tween = &kindOf<State>();
    if constexpr (boxed<State>()) {
        new (step.m_state) State*(new State(std::move(state)));
    } else {
        new (step.m_state) State(std::move(state));
    }
    return step;
}

}  // namespace engine
