// Something that happens to a node over time. An action is a description: running it copies its steps into the
// node's list, by value, so that a frame advances them without reaching for an object of each.
#pragma once

#include "engine/actions/Step.h"
#include "engine/core/Object.h"

namespace engine {

class Action : public Object {
public:
    Action() = default;
    explicit Action(std::vector<Step> program) : m_program(std::move(program)) {}

    // Adds the action's steps to the end of a program.
    virtual void appendTo(std::vector<Step>& program) const;

private:
    std::vector<Step> m_program;
};

// An action of fixed length of the game's own. Subclasses implement update(), which always ends with a share of 1.
// It stays one object, which the node's program advances and its maker may ask about.
class Tween : public Action {
public:
    explicit Tween(float duration = 0, Ease ease = {}) : m_duration(duration), m_ease(std::move(ease)) {}

    void appendTo(std::vector<Step>& program) const final;
    void setDuration(float seconds) { m_duration = seconds; }
    float duration() const { return m_duration; }
    const Ease& ease() const { return m_ease; }

    // Starts bringing in what the next update() reads beyond the object itself, `depth` levels down.
    virtual void prefetch(int /*depth*/) const {}

protected:
    virtual void begin() {}
    virtual void update(float share) = 0;
    Node* target() const { return m_target; }

private:
    friend class Step;

    Node* m_target = nullptr;
    float m_duration;
    Ease m_ease;
};

}  // namespace engine
