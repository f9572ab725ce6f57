/*
 * Drives the game from SDL: each round handles the waiting events, advances the director, brings
 * text input in line with the focused field, draws if anything is animating, and sleeps for the
 * rest of the interval. Mouse positions are turned into design coordinates and go to the overlay,
 * which decides whether a sheet or the game gets them. Typed text goes straight to the focused
 * field. The constructor also gives the sandbox's host its clipboard, link and quit functions.
 */
#include "desktop/DesktopWindow.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/render/Display.h"

using namespace engine;

namespace {

// After a stall the game goes on from where it was, and does not race to catch up.
constexpr float kLongestFrame = 0.1f;

std::string clipboardText() {
    // SDL hands over memory that must be given back with SDL_free; the text is copied into the
    // returned string before that happens. A null result becomes an empty string.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

}  // namespace

DesktopWindow::DesktopWindow(Sandbox& sandbox) : m_sandbox(sandbox), m_overlay(sandbox.host().overlay()) {
    sandbox.host().desktop() = {.copy = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                                .paste = clipboardText,
                                .openUrl = [](const std::string& address) { SDL_OpenURL(address.c_str()); },
                                .quit = [] { Director::instance().end(); }};
    SDL_SetWindowMinimumSize(Display::window(), 568, 320);
}

void DesktopWindow::run() {
    using std::chrono::steady_clock;
    using Seconds = std::chrono::duration<float>;
    Director& director = Director::instance();
    for (auto last = steady_clock::now(); !director.hasEnded();) {
        m_watch.begin();
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
        m_watch.handled();
        // The tick measures from the previous round's reading, and the sleep below counts from
        // this one, so the time spent on work and drawing comes off the wait. A frame that overran
        // gives a negative wait, which returns at once.
        const auto now = steady_clock::now();
        director.tick(std::min(Seconds(now - std::exchange(last, now)).count(), kLongestFrame));
        followTextFocus();
        m_watch.worked();
        // The tick or an event may have ended the game, and then nothing more is drawn.
        if (director.isAnimating() && !director.hasEnded()) {
            director.draw(&m_overlay);
            Display::present();
        }
        // Closed before the sleep, so that waiting for the next frame does not count in the
        // frame's wall time.
        m_watch.end();
        // A little short of the interval, so that a display that sets the pace itself is not missed.
        std::this_thread::sleep_for(Seconds(director.frameInterval() * 0.95f) - (steady_clock::now() - now));
    }
}

Point DesktopWindow::toDesign(int x, int y) {
    int width = 1, height = 1;
    SDL_GetWindowSize(Display::window(), &width, &height);
    const Point share{static_cast<float>(x) / static_cast<float>(width),
                      static_cast<float>(y) / static_cast<float>(height)};
    // The window's y grows downwards and the design's upwards, hence the flip. In a window of 1000
    // by 500, a click at (250, 100) lands at a quarter of the design's width and 0.8 of its
    // height.
    return {share.x * kDesignSize.width, (1 - share.y) * kDesignSize.height};
}

void DesktopWindow::handle(const SDL_Event& event) {
    TextField* field = Input::focusedField();
    switch (event.type) {
        case SDL_QUIT: return Director::instance().end();
        case SDL_WINDOWEVENT: return handleWindow(event.window);
        case SDL_KEYDOWN: return handleKey(event.key);
        // SDL by default reports a finger as mouse events too, so these cases serve both.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            m_touching = true;
            m_overlay.touchBegan(toDesign(event.button.x, event.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (m_touching) m_overlay.touchMoved(toDesign(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEBUTTONUP: {
            // Tests and clears the flag in one step, so a release whose press was not seen here is
            // dropped.
            if (event.button.button != SDL_BUTTON_LEFT || !std::exchange(m_touching, false)) return;
            const Point at = toDesign(event.button.x, event.button.y);
            m_watch.touchEnded(at);
            return m_overlay.touchEnded(at);
        }
        case SDL_TEXTINPUT:
            if (field) field->insertText(event.text.text);
            return;
        case SDL_TEXTEDITING:
            if (field) field->setComposition(event.edit.text);
            return;
        default: return;
    }
}

void DesktopWindow::handleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_MINIMIZED) m_sandbox.setInBackground(true);
    if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED)
        m_sandbox.setInBackground(false);
}

void DesktopWindow::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    // Key repeats are ignored, or holding F11 would switch back and forth.
    if (key == SDLK_F11 && !event.repeat) {
        // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test recognises the mode set
        // below.
        const bool isFull = SDL_GetWindowFlags(Display::window()) & SDL_WINDOW_FULLSCREEN;
        SDL_SetWindowFullscreen(Display::window(), isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (TextField* field = Input::focusedField()) {
        // Only the editing keys are handled here; the characters themselves arrive as
        // SDL_TEXTINPUT.
        if (key == SDLK_BACKSPACE) field->deleteBackward();
        if (key == SDLK_v && (event.keysym.mod & KMOD_CTRL)) field->insertText(clipboardText());
        if (key == SDLK_RETURN || key == SDLK_ESCAPE) field->unfocus();
    } else if (key == SDLK_ESCAPE && !event.repeat) {
        // With a field focused, Escape only leaves the field. The repeat test keeps the same long
        // press from then going back as well.
        m_overlay.pressBack();
    }
}

// The input method is on only while a field has the keyboard.
void DesktopWindow::followTextFocus() {
    Input::setScreenKeyboard(SDL_HasScreenKeyboardSupport() == SDL_TRUE);
    const bool wanted = Input::focusedField() != nullptr;
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}
