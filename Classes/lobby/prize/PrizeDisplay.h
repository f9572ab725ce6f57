// How a prize looks wherever it is shown: its picture, its name and its count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QX_GameView/base/emType.h"
#include "lobby/prize/PrizeType.h"

namespace engine {
class Node;
}

// Pictures are about 96 square. What is no PrizeType shows as a nameless gift.
std::string_view prizePicture(int type);
// Each picture that a prize may show, once: for what decodes ahead the prizes of a page not built yet.
std::vector<std::string> prizePictures();
std::string prizeName(int type);               // "金币"
std::string prizeCaption(SeaPrizeInfo prize);  // "金币x500"; a few prizes have no count.
std::string prizeCountText(int64_t count);     // "x500", "x12万"

// Fills those of the image "Icon" and the labels "Name", "Count" and "Caption" that the slot has. The kit's style
// "prize" is such a slot.
void showPrize(engine::Node* slot, SeaPrizeInfo prize);

// The kind of the labels that show the player's coins, in the lobby or at a table.
emType ownCoinsKind();

// Celebrates coins that have been credited, and adds them to those labels.
void flyOwnCoins(int64_t coins);
