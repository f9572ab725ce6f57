#include "lobby/share/Share_QX_Dialog.h"

Share_QX_Dialog* Share_QX_Dialog::create() {
    return engine::make<Share_QX_Dialog>();
}

void Share_QX_Dialog::onEnter() {
    DialogBase::onEnter();
}

void Share_QX_Dialog::onExit() {
    DialogBase::onExit();
}

void Share_QX_Dialog::jniCallback(int, const std::string&) {}

void Share_QX_Dialog::shareCallback(int, bool) {}

void Share_QX_Dialog::QX_updateInfo() {}
