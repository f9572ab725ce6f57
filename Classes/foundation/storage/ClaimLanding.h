// The end of a claim that the game shows as done: its synced commit lands on the writer's thread, so that the frame
// never waits for the disk, and the claim shows done only once it is on the disk.
#pragma once

#include <functional>

namespace engine {
class SaveTogether;
}

// Ends the claim's SaveTogether with a synced commit on the writer's thread; `shown` runs at the end of the next frame
// if it landed. One that could not land shows nothing of what it gave and tells the player that it could not be
// saved; its commit, held, lands with a later one or not at all. Within an outer SaveTogether the landing is that of
// the outer one's commit. `told`, if any, runs first either way, with whether it landed (what waits for the claim to
// settle, such as a button held meanwhile).
void landThenShow(engine::SaveTogether& claim, std::function<void()> shown, std::function<void(bool landed)> told = {});
