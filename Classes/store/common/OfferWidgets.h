// Small things that the selling screens show and do alike.
#pragma once

#include <string>

namespace engine {
class Node;
}

// "25元".
std::string priceText(int yuan);

// Greys a card and stamps it ("Img_SoldOut"), or puts it back on sale. Its button still answers, to say why.
void showSoldOut(engine::Node* card, bool soldOut);

// Binds "Btn_OnlineCustomer" to the host's customer service.
void bindCustomerService(engine::Node* scope);

// A skill bag hops in the middle of the screen and is gone.
void hopSkillBag(engine::Node* layer);
