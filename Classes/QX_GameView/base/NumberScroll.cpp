#include "QX_GameView/base/NumberScroll.h"

#include "engine/widgets/DigitLabel.h"

using namespace engine;

NumberScroll* NumberScroll::create(DigitLabel* label, int64_t from, int64_t to, float seconds,
                                   NumberScrollCallback onEnd, bool removeWhenDone) {
    auto* scroll = make<NumberScroll>();
    scroll->initWith(label, from, to, seconds, std::move(onEnd), removeWhenDone);
    label->addChild(scroll);
    return scroll;
}

void NumberScroll::initWith(DigitLabel* label, int64_t from, int64_t to, float seconds, NumberScrollCallback onEnd,
                            bool removeWhenDone) {
    m_label = label;
    m_onEnd = std::move(onEnd);
    m_removeWhenDone = removeWhenDone;
    reInit(from, to, seconds);
}

void NumberScroll::reInit(int64_t from, int64_t to, float seconds) {
    m_from = from;
    m_to = to;
    m_duration = seconds;
}

void NumberScroll::run() {
    m_elapsed = 0;
    schedule(&NumberScroll::update);
}

bool NumberScroll::CheckRun() const {
    return isScheduled(&NumberScroll::update);
}

void NumberScroll::update(float seconds) {
    m_elapsed += seconds;
    if (m_elapsed < m_duration && m_from != m_to) {
        const double distance = static_cast<double>(m_to) - static_cast<double>(m_from);
        m_label->setNumber(m_from + static_cast<int64_t>(distance * m_elapsed / m_duration));
    } else {
        m_label->setNumber(m_to);
        end();
    }
}

void NumberScroll::end() {
    unschedule(&NumberScroll::update);
    if (m_onEnd) m_onEnd(m_to);
    if (m_removeWhenDone && m_kind == emType::None) release();
}
