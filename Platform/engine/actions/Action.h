// Something that happens to a node over time. An action serves one node; make another for the next.
#pragma once

#include <optional>

#include "engine/actions/Ease.h"
#include "engine/core/Object.h"

namespace engine {

class Node;
struct RunningAction;

class Action : public Object {
public:
    // Called before the first advance(), and again for each repetition.
    virtual void start(Node* target) = 0;
    // Once the action is over, gives the part of `seconds` that it did not need.
    virtual std::optional<float> advance(RunningAction& run, float seconds) = 0;
    // Starts bringing in what the next advance() reads beyond the action itself, `depth` levels down: at 0 what
    // the action points to (the step under way, the list of parts), at 1 what that points to, and so on. A walk
    // asks for each level once the one above it has come, so that it waits for memory for many actions at once.
    virtual void prefetch(int /*depth*/) const {}
};

// A node's hold on one of its actions.
struct RunningAction {
    Node* target;
    Ref<Action> action;
    int tag;
    bool stopped = false;  // Set by a callback of the action itself, it ends the steps that would follow.
};

// An action of fixed length. Subclasses implement update(), which always ends with a share of 1.
class Tween : public Action {
public:
    explicit Tween(float duration = 0, Ease ease = {}) : m_duration(duration), m_ease(std::move(ease)) {}

    void start(Node* target) final;
    std::optional<float> advance(RunningAction& run, float seconds) final;
    void setDuration(float seconds) { m_duration = seconds; }
    float duration() const { return m_duration; }

protected:
    virtual void begin() {}
    virtual void update(float share) = 0;
    Node* target() const { return m_target; }

private:
    Node* m_target = nullptr;
    float m_duration;
    float m_elapsed = 0;
    Ease m_ease;
};

}  // namespace engine
