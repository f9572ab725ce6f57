/*
 * Removes children by tag, and ends the layer's observers once the base class has handled its
 * stop.
 */
#include "foundation/ui/ObservingLayer.h"

void ObservingLayer::removeAllChildByTag(int tag) {
    for (Node* child : children()) {
        if (child->tag() == tag) removeChild(child);
    }
}

void ObservingLayer::runningChanged() {
    Layer::runningChanged();
    if (!isRunning()) Notification_QX_Center::share()->removeObserver(this);
}
