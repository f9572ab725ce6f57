/*
 * Turns a drawn sector into the rotation that stops the disc on it, and reads a rotation back into
 * a sector.
 */
#include "foundation/ui/Wheel.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace ui {
namespace {

constexpr float kTurn = 360;
constexpr int kFastTurns = 6;
constexpr float kFastSeconds = 3;
constexpr float kSlowingSeconds = 2;

float withinOneTurn(float degrees) {
    // floor, not truncation, brings negative angles into range as well: -90 gives 270.
    return degrees - kTurn * std::floor(degrees / kTurn);
}

}  // namespace

void spinWheel(Node* disc, int sector, int sectorCount, std::function<void()> onStop) {
    const float middle = kTurn * (sector + 0.5f) / sectorCount;
    // On a new disc, sector 2 of 8 has its middle at 112.5, so the disc turns 2160 + 247.5 =
    // 2407.5 degrees in all, which is -112.5 within one turn.
    const float lastMiddle = withinOneTurn(-disc->rotation());
    disc->stopAllActions();
    disc->runAction(act::sequence({act::rotateBy(kFastSeconds, kFastTurns * kTurn),
                                   act::rotateBy(kSlowingSeconds, kTurn - middle + lastMiddle, ease::expOut),
                                   act::call(std::move(onStop))}));
}

int sectorUnderPointer(const Node* disc, int sectorCount) {
    // The remainder guards the edge: a tiny negative angle can round up to 360, which would give
    // sectorCount itself.
    return static_cast<int>(withinOneTurn(-disc->rotation()) * sectorCount / kTurn) % sectorCount;
}

}  // namespace ui
