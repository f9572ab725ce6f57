/*
 * Carries out the duties that screens share: changing scene, passing sound requests by file name
 * to Audio, switching touch and keypad, and answering message boxes. On exit a layer first stops
 * taking input and drops its schedules, then lets ViewLayer finish.
 */
#include "QX_GameView/base/GameLayer.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "lobby/scene/GameScene.h"

using namespace engine;

void GameLayer::ReplaceMainGameLayer(GameLayer* next) {
    if (!next) return;
    Input::removeAllTouchHandlers();
    Director::instance().replaceScene(next->gameScene());
}

void GameLayer::PlayBackMusic(const std::string& file) {
    Audio::playMusic(file);
}

void GameLayer::StopBackMusic() {
    Audio::stopMusic();
}

void GameLayer::PlayEffect(const std::string& file) {
    Audio::playEffect(file);
}

void GameLayer::SetAllTouchEnabled(bool enabled) {
    setTouchEnabled(enabled);
    for (Layer* layer : childrenOfType<Layer>()) layer->setTouchEnabled(enabled);
}

void GameLayer::SetAllKeypadDisabled() {
    setKeypadEnabled(false);
    for (Layer* layer : childrenOfType<Layer>()) layer->setKeypadEnabled(false);
}

void GameLayer::RemovePopDialog(bool animated) {
    if (m_scene) m_scene->RemoveAlertMessageLayer(animated);
}

void GameLayer::QX_DialogConfirm() {
    // The qualified name bypasses virtual dispatch, so a derived screen's own QX_DialogCancel does
    // not run when the player confirms.
    GameLayer::QX_DialogCancel();
}

void GameLayer::QX_DialogCancel() {
    Sound_QX_Helper::sharedEngine()->playClick();
    RemovePopDialog(true);
}

void GameLayer::onExit() {
    SetAllTouchEnabled(false);
    SetAllKeypadDisabled();
    unscheduleAll();
    ViewLayer::onExit();
}
