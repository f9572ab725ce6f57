/*
 * Edits one line of UTF-8 text at its end and draws it with a blinking caret. Input holds the
 * field that has the focus, and focus() takes it from the old one first. Typing and deleting
 * change the text, restart the blink and then tell the listener; unfinished IME input is kept
 * apart and only drawn after the text.
 */
#include "engine/widgets/TextField.h"

#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

constexpr int64_t kCaretBlinkMillis = 500;
constexpr float kPlaceholderAlpha = 0.5f;

// Continuation bytes, 10xxxxxx, go first and then the byte that leads them: C3 A9 loses A9 in the
// loop and C3 after it. The text must not be empty.
void dropLastCharacter(std::string& text) {
    while (text.size() > 1 && (text.back() & 0xC0) == 0x80) text.pop_back();
    text.pop_back();
}

}  // namespace

TextField::TextField() {
    setTouchable(true);
}

void TextField::focus() {
    if (isFocused()) return;
    if (TextField* other = Input::focusedField()) other->unfocus();
    Input::setFocusedField(this);
    m_caretSince = Clock::monotonicMillis();
    tell(Event::Focused);
}

void TextField::unfocus() {
    if (!isFocused()) return;
    Input::setFocusedField(nullptr);
    m_composition.clear();
    tell(Event::Unfocused);
}

void TextField::insertText(std::string_view typed) {
    std::string longer = text();
    for (const char byte : typed) {
        // The cast keeps bytes from 0x80 up, which may be negative as char; control characters
        // such as line breaks are dropped.
        if (static_cast<uint8_t>(byte) >= ' ') longer += byte;
    }
    // With a limit of 5, "abcd" and a typed "xyz" come to 7 characters, and two drops leave
    // "abcdx".
    for (size_t length = decodeUtf8(longer).size(); m_maxLength > 0 && length > m_maxLength && !longer.empty();
         --length) {
        dropLastCharacter(longer);
    }
    m_composition.clear();
    setText(longer);
    m_caretSince = Clock::monotonicMillis();
    tell(Event::Inserted);
}

void TextField::deleteBackward() {
    std::string shorter = text();
    if (shorter.empty() || !m_composition.empty()) return;
    dropLastCharacter(shorter);
    setText(shorter);
    m_caretSince = Clock::monotonicMillis();
    tell(Event::Deleted);
}

void TextField::tell(Event event) {
    if (const auto listener = m_listener) listener(event);
}

void TextField::runningChanged() {
    // Leaving the running scene gives up the focus without an Unfocused event.
    if (!isRunning() && isFocused()) Input::setFocusedField(nullptr);
}

Widget* TextField::makeCopy() const {
    auto* copy = copyAs<TextField>();
    copy->m_placeholder = m_placeholder;
    copy->m_maxLength = m_maxLength;
    copy->m_listener = m_listener;
    return copy;
}

// An empty field shows its placeholder, faint, focused or not; the caret stands before it. The caret shows at once on
// focus and on every key, and blinks from there.
void TextField::draw(Renderer& renderer, const DrawState& state) {
    const std::string shown = text() + m_composition;
    Point end;
    if (shown.empty()) {
        DrawState faint = state;
        faint.alpha *= kPlaceholderAlpha;
        const TextLayout placeholder = layOutText(m_placeholder, style());
        end = drawText(renderer, faint, placeholder);
        end.x -= placeholder.size.width * shrinkFor(placeholder);
    } else {
        end = drawText(renderer, state, layOutText(shown, style()));
    }
    // At 620 ms after the last key, 620 / 500 is 1, which is odd, so the caret stays off until
    // 1000.
    if (!isFocused() || (Clock::monotonicMillis() - m_caretSince) / kCaretBlinkMillis % 2 != 0) return;
    const auto height = static_cast<float>(style().size);
    renderer.drawShaded(state, nullptr, {}, {end.x + 1, end.y - height / 2, 2, height}, style().color, style().color);
}

}  // namespace engine
