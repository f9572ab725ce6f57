// The card page of the free-coins hub: a typed or pasted code is redeemed with the card service. A gift card adds
// its amounts to the player's stores; a restore card (its code holds "HY") sets them to the values saved with it.
#pragma once

#include <string>

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/net/WebclientCallback.h"

class Gift_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink, public WebclientCallback {
public:
    // Added to nothing: the hub places it.
    static Gift_QX_Dialog* create();

    void onEnter() override;
    void onExit() override;

    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;
};
