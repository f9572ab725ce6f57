// What screens do to the widgets of a layout, in one line each. `scope` is any node above the named widget: a layout
// or one cell of a list. A name that is missing is reported, and nothing else happens.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/widgets/Widget.h"

namespace ui {

// The grey that marks a button which can't be pressed now: claimed, sold out, spent or waiting.
inline constexpr engine::Color kSpentTint{150, 150, 150};

// A claim button: one that may be pressed now is touchable and bright with its picture; one that may not (claimed, or
// with nothing to claim) is untouchable, shows its disabled picture (which only such a one needs) and is tinted grey.
void showClaim(engine::Node* scope, std::string_view name, bool claimable, std::string_view picture,
               std::string_view disabledPicture);

// Makes the widget touchable; a tap that ends on it clicks and calls the handler.
void onTap(engine::Widget* widget, std::function<void()> handler);
void onTap(engine::Node* scope, std::string_view name, std::function<void()> handler);

// For a label, a digit strip, a text field or a button's caption.
void setText(engine::Node* scope, std::string_view name, std::string_view text);
void setText(engine::Node* scope, std::string_view name, int64_t number);

// For an image, a button or a bar.
void setImage(engine::Node* scope, std::string_view name, std::string_view picture);

// A widget that is hidden this way takes no touches either.
void show(engine::Node* scope, std::string_view name, bool shown = true);

// Fades everything below the node. Fading in ends at each child's own opacity, or opaque if it had none left.
void fadeIn(engine::Node* node, float seconds);
void fadeOut(engine::Node* node, float seconds);

// The same for the node itself.
void fade(engine::Node* node, float seconds, bool out);

// Turns touch off on every layer and widget, from the node down.
void stopAllNodeTouch(engine::Node* node);

}  // namespace ui
