// A label that types its text out character by character, with a cursor that blinks afterwards if it is asked for.
#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Label.h"

class AutoShowLabel : public engine::Label {
public:
    // It shows nothing until it is started.
    static AutoShowLabel* create(std::string_view text, int fontSize);

    // Types the whole text in so many seconds.
    void start(float duration, bool cursor = false, std::function<void()> onEnd = {});

    // Stops, clears the display and takes another text to type.
    void resetString(std::string_view text);

    void setAutoShowLabelCallback(std::function<void()> onEnd) { m_onEnd = std::move(onEnd); }
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

private:
    void typeNext();
    void blink();
    void showTyped();

    std::string m_fullText;
    size_t m_typedBytes = 0;
    bool m_cursorShown = false;
    float m_duration = 0;
    std::function<void()> m_onEnd;
};
