// What the host itself shows above the game: modal sandbox sheets, one after the other, and the web view.
// Touches and the back key pass through it on their way to the game, but for a moment as a sheet comes and goes.
#pragma once

#include <deque>

#include "engine/Engine.h"

class HostOverlay : public engine::Node {
public:
    using Answer = std::function<void(bool accepted)>;

    HostOverlay() { enter(); }

    void askToPay(int priceInFen, Answer answer);
    void showAdvert(Answer answer);
    void askToReview(Answer answer);
    // A remark that fades by itself.
    void remark(std::string_view text);
    bool hasSheet() const { return m_sheet != nullptr; }

    // The page's words, without its markup.
    void showPage(const engine::Rect& area, std::string_view html);
    void removePage();

    // Returns the layer that swallowed the touch, if any.
    engine::Layer* touchBegan(engine::Point location);
    void touchMoved(engine::Point location);
    void touchEnded(engine::Point location);
    void pressBack();

private:
    struct Question {
        std::string layoutFile;
        std::function<void(engine::Layout&)> fill;
        Answer answer;
    };

    void ask(Question question);
    void showNextSheet();
    void closeSheet(bool accepted);
    void keepQuiet();

    std::deque<Question> m_questions;  // The first is the one that shows.
    engine::WeakRef<engine::TouchGroup> m_sheet;
    engine::WeakRef<engine::Node> m_page;
    int64_t m_quietUntil = 0;  // Monotonic milliseconds.
    bool m_ignoringTouch = false;
};
