// The card page of the free-coins hub: a typed or pasted code is redeemed with the card service. A gift card adds
// its amounts to the player's stores; a restore card (its code holds "HY") sets them to the values saved with it.
#pragma once

#include <string>

#include "activity/card/GiftCardClaim.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/net/WebclientCallback.h"

class Gift_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink, public WebclientCallback {
public:
    static constexpr int kGiftRequest = GiftCardClaim::kGiftRequest;
    static constexpr int kRestoreRequest = GiftCardClaim::kRestoreRequest;

    // Added to nothing: the hub places it.
    static Gift_QX_Dialog* create();

    void onEnter() override;
    void onExit() override;
    // A touch beside the widgets puts the page back where the keyboard found it.
    bool touchBegan(const engine::Touch& touch) override;

    // Takes the server's reply to a gift card's amounts.
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    void paste();
    void receive();

    // The page rises above the keyboard while a field has it.
    void touchTextFieldEvent(bool focused);
    void moveTo(engine::Point position);
    void unfocusFields();

    engine::Point m_restPosition;
    bool m_restKnown = false;
};
