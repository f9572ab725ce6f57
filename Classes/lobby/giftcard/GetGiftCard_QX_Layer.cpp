#include "lobby/giftcard/GetGiftCard_QX_Layer.h"

void GetGiftCard_QX_Layer::onEnter() {
    DialogBase::onEnter();
}

void GetGiftCard_QX_Layer::onExit() {
    DialogBase::onExit();
}

bool GetGiftCard_QX_Layer::OnEventTCPSocketRead(CMD_Command, std::span<const uint8_t>) {
    return true;
}
