// The share page of the free-coins hub: two shares through the host, each paying coins a few times a day.
#pragma once

#include <string>

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Share_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    // Added to nothing: the hub places it.
    static Share_QX_Dialog* create();

    void onEnter() override;
    void onExit() override;

    // The host's answer to a share: "1" when it was shared.
    void jniCallback(int code, const std::string& text);
    // Pays a share of the kind (1 to a friend, 3 to the moments) once the host has answered.
    void shareCallback(int kind, bool ok);

private:
    void QX_updateInfo();
};
