// What the dialogs of the prize exchange share.
#pragma once

namespace engine {
class Node;
}

// Fills the image "Icon", the label "Name" and, if there is one, the price "num" below the node.
void showExchangeOffer(engine::Node* scope, int prize);

// False, after telling the player, while an earlier order has not been sent.
bool mayPlaceOrder();
