// The music and sound-effect switches that the settings dialog and the table's menu share. A ticked box means
// that its switch is off; every change is saved at once with the third set-up switch as it was.
#pragma once

namespace engine {
class Node;
}

namespace SoundSwitches {

// What plays when the music is switched on again.
enum class Music { Lobby, Table };

// Binds "CheckBox_Music" and "CheckBox_Sound" below the node and shows the saved switches on them. With `counted`
// the changes go into the usage statistics, all but switching the effects on.
void bind(engine::Node* scope, Music music, bool counted);

}  // namespace SoundSwitches
