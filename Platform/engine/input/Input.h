// Hands the host's touches, back key and typed text to those who asked for them.
// Touch handlers run by priority, lower first, and the newest first among equals. Lists may change during a walk.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

class Layer;
class TextField;

// In design coordinates.
struct Touch {
    Point location;
    Point previous;
    Point start;

    Point delta() const { return location - previous; }
};

class Input {
public:
    // A handler that claims a touch and swallows it keeps it from all later handlers.
    static void addTouchHandler(Layer* layer, int priority, bool swallows);
    static void removeTouchHandler(Layer* layer);
    static void removeAllTouchHandlers();
    // Every such layer hears the back key, the oldest first.
    static void addBackKeyHandler(Layer* layer);
    static void removeBackKeyHandler(Layer* layer);

    // The field that takes typed text, or null.
    static TextField* focusedField();
    static void setFocusedField(TextField* field);

    // Whether the host types on a keyboard that it draws over the screen while a field has the focus, as a phone
    // does; a desktop has its own keyboard.
    static void setScreenKeyboard(bool drawn);
    static bool screenKeyboardShows();

    // From the host. touchBegan() returns the layer that swallowed the touch, if any.
    static Layer* touchBegan(Point location);
    static void touchMoved(Point location);
    static void touchEnded(Point location);
    static void touchCancelled();
    static void pressBack();
};

}  // namespace engine
