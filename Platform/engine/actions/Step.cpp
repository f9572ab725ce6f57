/*
 * Runs a program: a flat array in which the head of a sequence, spawn or speed is followed by the
 * steps of its parts, and m_span counts a step with all that lies under it. start() must come
 * before advance(), which returns nothing while the step still runs or, once it ends, the seconds
 * it did not use; a sequence passes these to its next part. Sequences, spawns and endless tweens
 * go no further once run.stopped is set.
 */
#include "engine/actions/Step.h"

#include <algorithm>

#include "engine/core/Prefetch.h"
#include "engine/scene/Node.h"

namespace engine {

Step::Step(const Step& other)
    : m_tween(other.m_tween),
      m_ease(other.m_ease ? new Ease(*other.m_ease) : nullptr),
      m_duration(other.m_duration),
      m_elapsed(other.m_elapsed),
      m_span(other.m_span),
      m_kind(other.m_kind),
      m_endless(other.m_endless) {
    // m_tween tells which of two things m_state holds: a tween's own state, which is copied
    // through the tween's copy function, or an Arrangement.
    if (m_tween) {
        m_tween->copy(m_state, other.m_state);
    } else {
        new (m_state) Arrangement(other.arrangement());
    }
}

Step& Step::operator=(const Step& other) {
    if (this == &other) return *this;
    // The two states may be of different types, so the old one is destroyed and the new one built
    // in its place.
    this->~Step();
    return *new (this) Step(other);
}

Step::~Step() {
    delete m_ease;
    if (m_tween) m_tween->destroy(m_state);
}

Step Step::sequence(int rounds) {
    Step step(Kind::Sequence);
    new (step.m_state) Arrangement{.rounds = rounds};
    return step;
}

Step Step::spawn() {
    Step step(Kind::Spawn);
    new (step.m_state) Arrangement{};
    return step;
}

Step Step::speed(float factor) {
    Step step(Kind::Speed);
    new (step.m_state) Arrangement{};
    step.arrangement().factor = factor;
    return step;
}

void Step::arrange(uint32_t parts, uint32_t span) {
    arrangement().parts = parts;
    if (parts == 0) arrangement().rounds = 0;  // An empty sequence ends at once, however often it repeats.
    m_span = span;
}

void Step::start(Node& target) {
    switch (m_kind) {
        case Kind::Tween:
            m_elapsed = 0;
            return m_tween->begin(*this, target);
        case Kind::Sequence: {
            Arrangement& sequence = arrangement();
            sequence.part = 0;
            sequence.at = 1;
            sequence.round = 0;
            // Later parts are started by advanceSequence() in their turn, so each reads its
            // starting value after the part before has ended.
            if (sequence.rounds != 0) first()->start(target);
            return;
        }
        case Kind::Spawn: {
            arrangement().ended = 0;
            Step* part = first();
            // Spans lead from part to part: for a tween, a sequence of two tweens and a tween, the
            // parts lie 1, 2 and 5 steps after the head.
            for (uint32_t i = 0; i < arrangement().parts; ++i, part += part->m_span) part->start(target);
            return;
        }
        case Kind::Speed: return first()->start(target);
    }
}

std::optional<float> Step::advance(RunningAction& run, float seconds) {
    switch (m_kind) {
        case Kind::Tween: return m_endless ? advanceEndlessly(run, seconds) : advanceTween(*run.target, seconds);
        case Kind::Sequence: return advanceSequence(run, seconds);
        case Kind::Spawn: return advanceSpawn(run, seconds);
        case Kind::Speed: {
            const float factor = arrangement().factor;
            const auto left = first()->advance(run, seconds * factor);
            // Unused time is turned back to the caller's pace: at factor 2, 0.06 s left over is
            // 0.03 s. A factor of 0 leaves none.
            return left ? std::optional(factor > 0 ? *left / factor : 0) : std::nullopt;
        }
    }
    return seconds;
}

std::optional<float> Step::advanceTween(Node& target, float seconds) {
    constexpr float kTolerance = 1e-4f;
    m_elapsed += seconds;
    // Summed frame times can fall just short of the duration, and the tolerance saves a further
    // frame. A duration of 0 ends here too, so the division below does not meet it.
    if (m_elapsed + kTolerance >= m_duration) {
        m_tween->update(*this, target, 1);
        return std::clamp(m_elapsed - m_duration, 0.0f, seconds);
    }
    const float share = m_elapsed / m_duration;
    m_tween->update(*this, target, m_ease ? (*m_ease)(share) : share);
    return std::nullopt;
}

// As a sequence of this one tween that never ends.
std::optional<float> Step::advanceEndlessly(RunningAction& run, float seconds) {
    for (float atRoundStart = -1;;) {
        const auto left = advanceTween(*run.target, seconds);
        if (!left || run.stopped) return std::nullopt;
        seconds = *left;
        start(*run.target);
        // A round that takes no time runs once a frame.
        if (std::exchange(atRoundStart, seconds) == seconds) return std::nullopt;
    }
}

// Runs its parts one after the other, so many rounds over.
std::optional<float> Step::advanceSequence(RunningAction& run, float seconds) {
    Arrangement& sequence = arrangement();
    for (float atRoundStart = -1; sequence.round != sequence.rounds;) {
        Step* current = this + sequence.at;
        const auto left = current->advance(run, seconds);
        if (!left || run.stopped) return std::nullopt;
        seconds = *left;
        sequence.part = (sequence.part + 1) % sequence.parts;
        sequence.at = sequence.part == 0 ? 1 : sequence.at + current->m_span;
        // The last round stops before its first part is started again.
        if (sequence.part == 0 && ++sequence.round == sequence.rounds) break;
        (this + sequence.at)->start(*run.target);
        // An endless round that takes no time runs once a frame.
        if (sequence.part == 0 && sequence.rounds < 0 && std::exchange(atRoundStart, seconds) == seconds) {
            return std::nullopt;
        }
    }
    return seconds;
}

// Runs its parts side by side and ends with the last of them.
std::optional<float> Step::advanceSpawn(RunningAction& run, float seconds) {
    Arrangement& spawn = arrangement();
    // Shifting by 64 is undefined, hence the case of its own; 3 parts give 7. With no parts, all
    // is 0 and the spawn ends at once.
    const uint64_t all = spawn.parts == 64 ? ~uint64_t{0} : (uint64_t{1} << spawn.parts) - 1;
    float unused = seconds;
    Step* part = first();
    for (uint32_t i = 0; i < spawn.parts; ++i, part += part->m_span) {
        const uint64_t bit = uint64_t{1} << i;
        if (spawn.ended & bit) continue;
        const auto left = part->advance(run, seconds);
        if (run.stopped) return std::nullopt;
        if (!left) continue;
        // The part that ends last leaves the least: of 0.04 and 0.02, 0.02.
        unused = std::min(unused, *left);
        spawn.ended |= bit;
    }
    return spawn.ended == all ? std::optional(unused) : std::nullopt;
}

}  // namespace engine
