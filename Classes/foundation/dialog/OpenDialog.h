// Opening a dialog, or any other screen-sized layer. The arguments go to its constructor, and it has entered on return:
//     openDialog<Setting_QX_Dialog>();
#pragma once

#include "engine/scene/Director.h"

// As a child of the node, yet covering the screen wherever that node stands. Null without a parent.
template <class Dialog, class... Arguments>
Dialog* openDialogIn(engine::Node* parent, Arguments&&... arguments) {
    if (!parent) return nullptr;
    return parent->addAt(engine::make<Dialog>(std::forward<Arguments>(arguments)...), parent->toLocal({}));
}

// On the running scene.
template <class Dialog, class... Arguments>
Dialog* openDialog(Arguments&&... arguments) {
    return openDialogIn<Dialog>(engine::runningScene(), std::forward<Arguments>(arguments)...);
}
