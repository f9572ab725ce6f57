/*
 * Plays the net's opening, pulse and fade as one chain of actions.
 */
#include "QX_GameView/sprites/FishNet_QX_Sprite.h"

#include "engine/actions/Actions.h"

using namespace engine;

// The state turns Finished after 0.1 + 2 * 0.25 = 0.6 seconds, before the short fade, so the net
// is still visible then.
void FishNet_QX_Sprite::play() {
    const float full = netScale();
    setScale(0.1f);
    setOpacity(255);
    Action* pulse = act::sequence({act::scaleTo(0.15f, 0.9f * full), act::scaleTo(0.1f, full)});
    runAction(act::sequence({act::scaleTo(0.1f, full), act::repeat(pulse, 2),
                             act::call([this] { setNetState(NetState::Finished); }), act::fadeOut(0.05f)}));
}
