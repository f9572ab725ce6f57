/*
 * Looks up widgets by name below a scope and binds, fills, shows or fades them. The overloads that
 * take a name or a number hand over to the plain ones. Fades run under a tag of their own, which
 * lets a new fade find and replace the one before it.
 */
#include "foundation/ui/WidgetTools.h"

#include "engine/Engine.h"
#include "foundation/sound/Sound_QX_Helper.h"

using namespace engine;

namespace ui {

namespace {

constexpr int kFadeActionTag = 39034;

}  // namespace

void onTap(Widget* widget, std::function<void()> handler) {
    // Binding turns touch on, so a caller that wants the widget off must say so afterwards, as
    // SelectCannon_QX_Layer::createCell does.
    widget->setTouchable(true);
    widget->setTouchListener([handler = std::move(handler)](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        Sound_QX_Helper::sharedEngine()->playClick();
        // A copy, since the handler may bind the widget anew.
        std::function<void()>{handler}();
    });
}

void onTap(Node* scope, std::string_view name, std::function<void()> handler) {
    onTap(scope->get<Widget>(name), std::move(handler));
}

void setText(Node* scope, std::string_view name, std::string_view text) {
    if (auto* digits = scope->find<DigitLabel>(name)) {
        digits->setText(text);
    } else if (auto* button = scope->find<Button>(name)) {
        button->setText(text);
    } else {
        scope->get<Label>(name)->setText(text);
    }
}

void setText(Node* scope, std::string_view name, int64_t number) {
    setText(scope, name, std::to_string(number));
}

void setImage(Node* scope, std::string_view name, std::string_view picture) {
    scope->get<Image>(name)->setPicture(picture);
}

void showClaim(Node* scope, std::string_view name, bool claimable, std::string_view picture,
               std::string_view disabledPicture) {
    auto* button = scope->get<Button>(name);
    button->setPicture(picture);
    if (!claimable) button->setDisabledPicture(disabledPicture);
    button->setAvailable(claimable);
    // White takes back the grey of an earlier call, so one button can change state both ways.
    button->setColor(claimable ? kWhite : kSpentTint);
}

void show(Node* scope, std::string_view name, bool shown) {
    Node* node = scope->get(name);
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        widget->setShown(shown);
    } else {
        node->setVisible(shown);
    }
}

void fade(Node* node, float seconds, bool out) {
    // Asked before the running fade is stopped, since a half-way opacity is not the node's own. A
    // node resting at 150 fades in to 150; one caught in mid-fade at 60 goes to 255.
    const bool hasOwnOpacity = node->opacity() > 0 && !node->hasAction(kFadeActionTag);
    const uint8_t shown = hasOwnOpacity ? node->opacity() : 255;
    node->stopAction(kFadeActionTag);
    if (!out) node->setOpacity(0);
    node->runAction(act::fadeTo(seconds, out ? 0 : shown), kFadeActionTag);
}

void fadeIn(Node* node, float seconds) {
    for (Node* child : node->children()) fade(child, seconds, false);
}

void fadeOut(Node* node, float seconds) {
    for (Node* child : node->children()) fade(child, seconds, true);
}

void stopAllNodeTouch(Node* node) {
    node->walk([](Node* below) {
        if (auto* layer = dynamic_cast<Layer*>(below)) layer->setTouchEnabled(false);
        if (auto* widget = dynamic_cast<Widget*>(below)) widget->setTouchable(false);
    });
}

}  // namespace ui
