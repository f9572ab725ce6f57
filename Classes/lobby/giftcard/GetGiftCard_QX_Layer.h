// An operator's tool: asks the card service for a batch of gift-card codes worth some coins and gems each,
// lists them and copies them. No screen opens it.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/net/TcpCallback.h"

class GetGiftCard_QX_Layer : public DialogBase, public TcpCallback {
public:
    void onEnter() override;
    void onExit() override;

    bool OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) override;
};
