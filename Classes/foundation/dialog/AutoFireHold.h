// Holds the table's automatic fire for as long as it is on the scene. A dialog that covers the table adds one to
// itself:
//     addChild(engine::make<AutoFireHold>());
#pragma once

#include "engine/scene/Node.h"
#include "foundation/notify/Notification_QX_Center.h"

class AutoFireHold : public engine::Node {
protected:
    void runningChanged() override { postNotification("AutoFire", isRunning() ? 1 : 0); }
};
