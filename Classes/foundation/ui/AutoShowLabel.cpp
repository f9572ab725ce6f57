/*
 * Types by a timer that moves m_typedBytes forward through m_fullText, and showTyped() draws that
 * much plus the cursor. After the last character the typing timer gives way to the blinking one,
 * if a cursor is shown, and the end callback runs.
 */
#include "foundation/ui/AutoShowLabel.h"

#include "foundation/text/TextUtils.h"

namespace {

constexpr float kBlinkSeconds = 0.5f;

}  // namespace

AutoShowLabel* AutoShowLabel::create(std::string_view text, int fontSize) {
    auto* label = engine::make<AutoShowLabel>();
    label->setFontSize(fontSize);
    label->resetString(text);
    return label;
}

void AutoShowLabel::resetString(std::string_view text) {
    unscheduleAll();
    // The view may point into m_fullText itself, as it does from start(), so it is copied before
    // the old text is replaced.
    m_fullText = std::string(text);
    m_typedBytes = 0;
    setText("");
}

void AutoShowLabel::start(float duration, bool cursor, std::function<void()> onEnd) {
    resetString(m_fullText);
    m_duration = duration;
    m_cursorShown = cursor;
    // Without a new callback the earlier one stays.
    if (onEnd) m_onEnd = std::move(onEnd);
    showTyped();
    // Four characters in 2 seconds make steps of 0.5; the minimum of 1 keeps an empty text from
    // dividing by zero.
    schedule(&AutoShowLabel::typeNext, duration / std::max<size_t>(splitUtf8(m_fullText).size(), 1));
}

void AutoShowLabel::typeNext() {
    const std::vector<std::string_view> rest = splitUtf8(std::string_view(m_fullText).substr(m_typedBytes));
    if (!rest.empty()) m_typedBytes += rest.front().size();
    showTyped();
    // The rest was split before this step, so a size of 1 means that the last character has just
    // been typed.
    if (rest.size() > 1) return;

    unschedule(&AutoShowLabel::typeNext);
    if (m_cursorShown) schedule(&AutoShowLabel::blink, kBlinkSeconds);
    // A copy is called, so the callback may replace m_onEnd while it runs.
    if (const auto onEnd = m_onEnd) onEnd();
}

void AutoShowLabel::blink() {
    m_cursorShown = !m_cursorShown;
    showTyped();
}

void AutoShowLabel::showTyped() {
    setText(m_fullText.substr(0, m_typedBytes) + (m_cursorShown ? "|" : ""));
}
