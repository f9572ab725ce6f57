// Rolls the number of a digit label from one value to another. It is the label's child, and so lives as long.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "QX_GameView/base/emType.h"
#include "engine/scene/Node.h"

namespace engine {
class DigitLabel;
}

class NumberScroll : public engine::Node {
public:
    using NumberScrollCallback = std::function<void(int64_t endValue)>;

    // It waits for run(). One that is bound to a kind stays when it is done, whatever `removeWhenDone` says.
    static NumberScroll* create(engine::DigitLabel* label, int64_t from, int64_t to, float seconds,
                                NumberScrollCallback onEnd = {}, bool removeWhenDone = true);

    void initWith(engine::DigitLabel* label, int64_t from, int64_t to, float seconds, NumberScrollCallback onEnd,
                  bool removeWhenDone);

    void run();
    void end();
    void release() { removeFromParent(); }
    bool CheckRun() const;

    void reInit(int64_t from, int64_t to, float seconds);

    // Makes the next run jump from the last end value to this one.
    void reInit(int64_t to) { reInit(m_to, to, 0); }
    int64_t getEndScore() const { return m_to; }

    emType kind() const { return m_kind; }
    void setKind(emType kind);

    // The scrolls of that kind below the root, in the order that the tree is walked.
    static std::vector<NumberScroll*> boundBelow(engine::Node* root, emType kind);

    ~NumberScroll() override;

private:
    void update(float seconds);

    engine::WeakRef<engine::DigitLabel> m_label;
    NumberScrollCallback m_onEnd;
    int64_t m_from = 0;
    int64_t m_to = 0;
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_removeWhenDone = false;
    emType m_kind = emType::None;
};
