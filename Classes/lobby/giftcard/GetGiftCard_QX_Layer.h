// An operator's tool: asks the card service for a batch of gift-card codes worth some coins and gems each,
// lists them and copies them. No screen opens it.
#pragma once

#include <string>
#include <vector>

#include "foundation/dialog/DialogBase.h"
#include "foundation/net/TcpCallback.h"

class GetGiftCard_QX_Layer : public DialogBase, public TcpCallback {
public:
    void onEnter() override;
    void onExit() override;

    // A list of codes (sub id 3) replaces the list shown; any other reply changes nothing.
    bool OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) override;

    // The codes in the list, from the top.
    std::vector<std::string> codes() const;

private:
    void requestCards();
    void copyRow(engine::Widget* row);
    void copyAll();
    void deleteItem();
    void showCodes(const std::vector<std::string>& codes);

    // The row whose code was copied last, which the player may then delete.
    engine::WeakRef<engine::Widget> m_copiedRow;
};
