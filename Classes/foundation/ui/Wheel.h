// Spinning a prize wheel. The disc's sectors run clockwise, and at rest sector 0 begins at the pointer at the top, so
// that its middle stands half a sector to the right of it, as on the kit's discs. The layout style "wheel.rim" gives
// the rim, its blinking lamps and the pointer.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace ui {

// Six fast turns, then a slowing one of 360 - a + p degrees, where a is how far clockwise the middle of the drawn
// sector (from 0) stands on the disc and p that of the sector it last stopped on (0 for a new disc): the disc stops at
// -a, with the middle of the sector under the pointer. `onStop` runs after five seconds, unless the disc has left the
// scene.
void spinWheel(engine::Node* disc, int sector, int sectorCount, std::function<void()> onStop);

// The sector that is under the pointer now.
int sectorUnderPointer(const engine::Node* disc, int sectorCount);

}  // namespace ui
