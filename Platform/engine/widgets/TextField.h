// One line of text that the player types, composed (IME) input included. A tap gives it the keyboard.
#pragma once

#include "engine/widgets/Label.h"

namespace engine {

class TextField : public Label {
public:
    enum class Event { Focused, Unfocused, Inserted, Deleted };

    TextField();

    void setPlaceholder(std::string_view text) { m_placeholder = text; }
    // In characters; 0 for no limit.
    void setMaxLength(size_t characters) { m_maxLength = characters; }
    void setEventListener(std::function<void(Event)> listener) { m_listener = std::move(listener); }
    void focus();
    void unfocus();
    bool isFocused() const { return Input::focusedField() == this; }

    // From the host.
    void insertText(std::string_view typed);
    void deleteBackward();
    void setComposition(std::string_view unfinished) { m_composition = unfinished; }

protected:
    Widget* makeCopy() const override;
    void tapped() override { focus(); }
    void runningChanged() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void tell(Event event);

    std::string m_placeholder;
    std::string m_composition;
    size_t m_maxLength = 0;
    int64_t m_caretSince = 0;  // Its blink starts again from here.
    std::function<void(Event)> m_listener;
};

}  // namespace engine
