/*
 * Each kind of notice adds its pictures, starts their entrance and books removeNotice, which plays
 * the exit and then removes the layer. The tide and the special event share a ribbon that unrolls,
 * and only they set m_ribbon and m_shine. The exit uses these two to tell a ribbon notice from a
 * boss or chest notice.
 */
#include "QX_GameView/hud/notices/Notice_QX_Layer.h"

#include "QX_GameView/hud/HudRules.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "server/sim/FishKind.h"

using namespace engine;

namespace {

constexpr int kZOrder = 20;
constexpr Size kRibbonSize{794, 68};
constexpr Point kRibbonTop{kScreenCentre.x, 415};
constexpr float kRibbonSeconds = 3;
constexpr int kChestWithFish = 1;
constexpr int kChestWithValue = 4;

Sprite* clearSprite(std::string_view picture) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

Notice_QX_Layer* Notice_QX_Layer::create(Node* parent) {
    return parent->addAt(make<Notice_QX_Layer>(), {}, kZOrder);
}

void Notice_QX_Layer::taskNotice(int kind, int seconds) {
    if (kind != FishSpace::FishKind::Boss || !hud::inRoom()) return removeFromParent();
    playSound(SoundId::kBossWarning);
    addAt(clearSprite("NoticeBG_0.png"), kScreenCentre)->runAction(act::fadeIn(0.3f));
    addAt(clearSprite("NoticeBG_1.png"), kScreenCentre)
        ->runAction(act::forever(act::sequence({act::fadeIn(0.4f), act::fadeOut(0.4f)})));
    addAt(clearSprite("NoticeBG_2.png"), kScreenCentre)->runAction(act::fadeIn(0.3f));
    Sprite* boss = addAt(Sprite::create(formatText("BossNotice_%d.png", hud::level())), kScreenCentre + Point{0, 40});
    boss->setScaleY(0);
    boss->runAction(act::sequence({act::delay(0.5f), act::scaleTo(0.3f, 1)}));
    scheduleOnce(&Notice_QX_Layer::removeNotice, static_cast<float>(seconds));
}

void Notice_QX_Layer::tideNotice() {
    unroll("tide_notice.png", 42, 1.33f);
}

void Notice_QX_Layer::specialNotice() {
    unroll("special_notice.png", 0, 1);
}

void Notice_QX_Layer::unroll(std::string_view picture, float rise, float scale) {
    m_ribbon = addAt(Image::create("NoticeBG.png"), kRibbonTop);
    m_ribbon->setSize(kRibbonSize);
    // The anchor is on the top edge, so scaling the height from 0 unrolls the ribbon downwards
    // from y 415.
    m_ribbon->setAnchor({0.5f, 1});
    m_ribbon->setScaleY(0);
    m_ribbon->runAction(act::sequence({act::delay(0.3f), act::scaleTo(0.5f, 1, ease::backOut)}));

    m_shine = addAt(Sprite::create("DoubleShine2.png"), kRibbonTop + Point{0, 25});
    m_shine->setScale(0.2f);
    // Growing takes 0.3 seconds, as long as the ribbon's delay. The shine then moves down 68, the
    // ribbon's height, with the same time and easing, so it keeps to the lower edge.
    m_shine->runAction(act::sequence(
        {act::scaleXYTo(0.3f, 1, 0.7f, ease::backOut), act::moveBy(0.5f, {0, -kRibbonSize.height}, ease::backOut)}));

    // A rise of 0 puts the words at 415 - 34 = 381, the middle of the ribbon. The tide's rise of
    // 42 lifts them to 423, just over its top edge.
    Sprite* words = addAt(clearSprite(picture), kRibbonTop + Point{0, rise - kRibbonSize.height / 2});
    words->setScale(scale);
    words->runAction(act::sequence({act::delay(0.5f), act::fadeIn(0.2f)}));
    scheduleOnce(&Notice_QX_Layer::removeNotice, kRibbonSeconds);
}

void Notice_QX_Layer::chestNotice(int kind, int seconds, int fishKind, int value) {
    addAt(Sprite::create(formatText("chesk_notice_%d.png", kind)), kScreenCentre);
    if (kind == kChestWithValue) {
        addAt(Label::create(std::to_string(value), "gold", 40), {563, 318});
    } else if (kind == kChestWithFish) {
        Image* fish = addAt(Image::create(formatText("%d_01.png", fishKind)), {556, 320});
        fish->fitInto({120, 120});
        fish->setRotation(180);
    }
    // The exit starts a second early because it takes 0.9 seconds itself: with 5 seconds it begins
    // at 4 and the layer goes at 4.9.
    scheduleOnce(&Notice_QX_Layer::removeNotice, static_cast<float>(seconds - 1));
}

void Notice_QX_Layer::removeNotice() {
    for (Node* child : children()) {
        if (child == m_ribbon || child == m_shine) continue;
        // The boss notice has a picture that blinks forever, which would work against the fade if
        // it went on.
        child->stopAllActions();
        child->runAction(act::fadeOut(0.3f));
    }
    if (m_ribbon) {
        m_ribbon->runAction(act::sequence({act::delay(0.3f), act::scaleXYTo(0.3f, 1, 0, ease::backIn)}));
        m_shine->runAction(act::sequence(
            {act::delay(0.3f), act::moveBy(0.3f, {0, kRibbonSize.height}, ease::backIn), act::scaleTo(0.13f, 0.01f)}));
    }
    // This must outlast the exits above. The ribbon has rolled up after 0.6 seconds and the shine
    // has shrunk after 0.73.
    runAction(act::sequence({act::delay(0.9f), act::removeSelf()}));
}
