// What the dialogs of the prize exchange share.
#pragma once

#include <functional>

namespace engine {
class Node;
class Widget;
}  // namespace engine

// Fills the image "Icon", the label "Name" and, if there is one, the price "num" below the node.
void showExchangeOffer(engine::Node* scope, int prize);

// False, after telling the player, while an earlier order has not been sent.
bool mayPlaceOrder();

// Places an order through `place`, which is given what to tell once its record has settled, and shows the button
// pressed from the tap that placed it until then, so that the player sees the tap taken at once.
void placeHoldingButton(engine::Widget* button, const std::function<bool(std::function<void(bool landed)>)>& place);
