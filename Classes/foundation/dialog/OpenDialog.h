// Opening a dialog, or any other screen-sized layer. The arguments go to its constructor, and it has entered on return:
//     openDialog<Setting_QX_Dialog>();
#pragma once

#include "engine/scene/Director.h"
#include "foundation/dialog/DialogPictures.h"

// As a child of the node, yet covering the screen wherever that node stands. Null without a parent. Where its
// pictures are not loaded yet it shows some frames later (see DialogPictures).
template <class Dialog, class... Arguments>
Dialog* openDialogIn(engine::Node* parent, Arguments&&... arguments) {
    if (!parent) return nullptr;
    Dialog* dialog = parent->addAt(engine::make<Dialog>(std::forward<Arguments>(arguments)...), parent->toLocal({}));
    DialogPictures::opened(dialog);
    return dialog;
}

// On the running scene.
template <class Dialog, class... Arguments>
Dialog* openDialog(Arguments&&... arguments) {
    return openDialogIn<Dialog>(engine::runningScene(), std::forward<Arguments>(arguments)...);
}
