/*
 * Keeps one set of lists for the process and walks them for each event of the host. touchBegan()
 * asks the handlers in order and records those that claim the touch; its moves and its end or
 * cancel then go to these claimants alone. The walks run over lists copied or taken out
 * beforehand, and look each layer up in the live handlers before calling it, so a callback may add
 * or remove handlers.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/widgets/TextField.h"

namespace engine {
namespace {

struct TouchHandler {
    WeakRef<Layer> layer;
    int priority;
    bool swallows;
};

struct State {
    std::vector<TouchHandler> touchHandlers;  // In the order in which they run.
    std::vector<WeakRef<Layer>> claimants;
    std::vector<WeakRef<Layer>> backKeyHandlers;
    WeakRef<TextField> focusedField;
    bool screenKeyboard = false;
    Touch touch;
};

State& state() {
    static auto* instance = new State;
    return *instance;
}

bool handlesTouches(const Layer* layer) {
    return layer && std::ranges::any_of(state().touchHandlers,
                                        [layer](const TouchHandler& handler) { return handler.layer.get() == layer; });
}

bool handlesBackKey(const Layer* layer) {
    return layer && std::ranges::count(state().backKeyHandlers, layer, &WeakRef<Layer>::get) > 0;
}

Touch moveTouch(Point location) {
    // `start` stays as touchBegan() set it, while `previous` takes the old location: a move from
    // (10, 10) to (14, 10) gives a delta() of (4, 0).
    state().touch.previous = std::exchange(state().touch.location, location);
    return state().touch;
}

// A claimant that has stopped taking touches meanwhile hears a cancel, so that nothing stays pressed.
void finishTouch(const Touch& touch, void (Layer::*hook)(const Touch&)) {
    // The list is emptied before the hooks run, so a hook that ends or cancels the touch again
    // finds no claimants, and none hears it twice.
    for (const auto& claimant : std::exchange(state().claimants, {})) {
        const Ref<Layer> layer = claimant.get();
        if (layer && layer->isRunning()) (layer.get()->*(handlesTouches(layer) ? hook : &Layer::touchCancelled))(touch);
    }
}

}  // namespace

void Input::addTouchHandler(Layer* layer, int priority, bool swallows) {
    // Adding a layer again moves it to its new place instead of listing it twice.
    removeTouchHandler(layer);
    auto& handlers = state().touchHandlers;
    // lower_bound() stops at the first handler of equal or higher priority: a new 0 added to {-1,
    // 0, 5} lands before the old 0.
    handlers.insert(std::ranges::lower_bound(handlers, priority, {}, &TouchHandler::priority),
                    {layer, priority, swallows});
}

void Input::removeTouchHandler(Layer* layer) {
    std::erase_if(state().touchHandlers,
                  [layer](const TouchHandler& handler) { return !handler.layer || handler.layer.get() == layer; });
}

void Input::removeAllTouchHandlers() {
    state().touchHandlers.clear();
    // With the claimants gone, no layer hears the end or the cancel of a touch under way.
    state().claimants.clear();
}

void Input::addBackKeyHandler(Layer* layer) {
    if (!handlesBackKey(layer)) state().backKeyHandlers.emplace_back(layer);
}

void Input::removeBackKeyHandler(Layer* layer) {
    std::erase_if(state().backKeyHandlers, [layer](const auto& handler) { return !handler || handler.get() == layer; });
}

TextField* Input::focusedField() {
    return state().focusedField;
}

void Input::setFocusedField(TextField* field) {
    state().focusedField = field;
}

void Input::setScreenKeyboard(bool drawn) {
    state().screenKeyboard = drawn;
}

bool Input::screenKeyboardShows() {
    return state().screenKeyboard && state().focusedField;
}

Layer* Input::touchBegan(Point location) {
    // There is only one list of claimants, so a touch still under way is cancelled before the next
    // begins.
    touchCancelled();
    const Touch touch = state().touch = {location, location, location};
    for (const TouchHandler& handler : std::vector(state().touchHandlers)) {
        const Ref<Layer> layer = handler.layer.get();
        // An earlier handler in this walk may have removed this one, or its layer may have died;
        // both fail the lookup.
        if (!handlesTouches(layer) || !layer->touchBegan(touch)) continue;
        state().claimants.emplace_back(layer);
        if (handler.swallows) return handler.layer;
    }
    return nullptr;
}

void Input::touchMoved(Point location) {
    const Touch touch = moveTouch(location);
    for (const auto& claimant : std::vector(state().claimants)) {
        if (const Ref<Layer> layer = claimant.get(); handlesTouches(layer)) layer->touchMoved(touch);
    }
}

void Input::touchEnded(Point location) {
    finishTouch(moveTouch(location), &Layer::touchEnded);
}

void Input::touchCancelled() {
    // Passed as a copy, because a hook that starts a new touch overwrites the one in the state.
    finishTouch(Touch(state().touch), &Layer::touchCancelled);
}

void Input::pressBack() {
    for (const auto& handler : std::vector(state().backKeyHandlers)) {
        if (const Ref<Layer> layer = handler.get(); handlesBackKey(layer)) layer->keyBackClicked();
    }
}

}  // namespace engine
