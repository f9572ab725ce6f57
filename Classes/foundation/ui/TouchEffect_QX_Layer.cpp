/*
 * Sees touches ahead of the other layers by taking the lowest priority, and passes them on by not
 * swallowing them. Each touch leaves a sparkle and stops the idle timer, which starts afresh when
 * the touch ends or is cancelled. Two notifications drive the rest: "checkScore" shows a message
 * whose button leads to EndGame(), and "ShowGunShadow" plays the iris.
 */
#include "foundation/ui/TouchEffect_QX_Layer.h"

#include "engine/Engine.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/download/AsynDownload_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/TouchPriority.h"

using namespace engine;

namespace {

constexpr float kFirstIdleSeconds = 45;
constexpr int kSparkleZOrder = 100;
constexpr float kSparkleSeconds = 1;
constexpr float kIrisSeconds = 2;
constexpr float kIrisEndScale = 8;

}  // namespace

void TouchEffect_QX_Layer::onEnter() {
    ObservingLayer::onEnter();
    setTouchPriority(TouchPriority::kMessageBox);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    startIdleTimer(kFirstIdleSeconds);
    // Registered on every entry, because ObservingLayer drops the observers whenever the layer
    // leaves the scene.
    observe("checkScore", &TouchEffect_QX_Layer::oncheckScore);
    observe("ShowGunShadow", &TouchEffect_QX_Layer::onShowGunShadow);
}

bool TouchEffect_QX_Layer::touchBegan(const Touch& touch) {
    addAt(ParticleSystem::create("chumo.plist"), touch.start, kSparkleZOrder)
        ->runAction(act::sequence({act::delay(kSparkleSeconds), act::removeSelf()}));
    // No idle time runs while a finger is down; touchEnded() starts the timer again at its first
    // interval.
    unschedule(&TouchEffect_QX_Layer::updateSound);
    return true;
}

void TouchEffect_QX_Layer::touchEnded(const Touch&) {
    startIdleTimer(kFirstIdleSeconds);
}

void TouchEffect_QX_Layer::startIdleTimer(float seconds) {
    m_idleInterval = seconds;
    scheduleOnce(&TouchEffect_QX_Layer::updateSound, seconds);
}

void TouchEffect_QX_Layer::updateSound() {
    // Left untouched, the timer runs for 45 seconds, then 90, then 180.
    startIdleTimer(m_idleInterval * 2);
}

void TouchEffect_QX_Layer::oncheckScore() {
    Pop_QX_Dialog::createOk(this, FileString::getStringByID(StringId::kDataDamaged), EndGame);
}

void TouchEffect_QX_Layer::onShowGunShadow(const Notification& centre) {
    Sprite* disc = Sprite::create("yuan.png");
    // A notification that carries no point opens the iris at the middle of the screen.
    disc->setPosition(centre.as<Point>() ? *centre.as<Point>() : kScreenCentre);
    disc->runAction(act::scaleTo(kIrisSeconds, kIrisEndScale, ease::expIn));

    // The disc is the stencil, and inverted clipping keeps the black layer outside it, so the hole
    // widens as the disc grows.
    ClippingNode* iris = ClippingNode::create(disc, true);
    iris->addChild(ColorLayer::create(kBlack, 255));
    // Lasts as long as the disc's scaling, so the black goes away just when the hole has reached
    // its full size.
    iris->runAction(act::sequence({act::delay(kIrisSeconds), act::removeSelf()}));
    addChild(iris);
}

// Static and without arguments, so that it can serve directly as the dialog's callback. The sound
// is stopped and closed before the director ends, and the host is told last.
void TouchEffect_QX_Layer::EndGame() {
    Pictures::unloadAll();
    Audio::stopAllEffects();
    Audio::stopMusic();
    Audio::close();
    Director::instance().end();
    JniSink::ExitGame();
}

void TouchEffect_QX_Layer::updateDownloadConfig() {
    AsynDownload_QX_Helper::share()->downloadCfg_1();
    Server_QX_Config::share()->loadcfg(true);
}
