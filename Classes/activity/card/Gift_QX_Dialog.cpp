#include "activity/card/Gift_QX_Dialog.h"

Gift_QX_Dialog* Gift_QX_Dialog::create() {
    return engine::make<Gift_QX_Dialog>();
}

void Gift_QX_Dialog::onEnter() {
    DialogBase::onEnter();
}

void Gift_QX_Dialog::onExit() {
    DialogBase::onExit();
}

bool Gift_QX_Dialog::QX_onLobbyDataEvent(LobbyReply, Payload) {
    return false;
}

void Gift_QX_Dialog::QX_CallBackAsyncHttpRes(const std::string&, const std::string&, int, int) {}
