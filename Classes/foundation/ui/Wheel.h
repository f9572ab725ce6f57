// Spinning a prize wheel. The disc's sectors run clockwise, and at rest the middle of sector 0 is under the pointer
// at the top, as on the kit's discs. The layout style "wheel.rim" gives the rim, its blinking lamps and the pointer.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace ui {

// Six fast turns, then a slowing one that leaves the sector (from 0) under the pointer, wherever the disc stood.
// `onStop` runs after five seconds, unless the disc has left the scene.
void spinWheel(engine::Node* disc, int sector, int sectorCount, std::function<void()> onStop);

// The sector that is under the pointer now.
int sectorUnderPointer(const engine::Node* disc, int sectorCount);

}  // namespace ui
