/*
 * Cheers at once and, 0.6 s later, plays a timed banner that removes itself. QX_display keeps the
 * kind and the value in fields, because displayTemp runs from the scheduler and takes no
 * arguments. From there separate actions drive the glows, the word and the banner; the banner's
 * lasts longest, so its final step can remove the whole node. The layout is loaded in onEnter, and
 * all the drawing depends on it.
 */
#include "lobby/effects/Good_QX_Effect.h"

#include <array>
#include <cstdlib>

#include "QX_GameView/base/Number_QX_Helper.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/Format.h"
#include "server/sim/RandInt.h"

using namespace engine;

namespace {

constexpr float kBannerDelay = 0.6f;
constexpr float kLightInterval = 0.1f;
constexpr float kGlowStartScale = 0.31f;
constexpr Point kValuePlace{0, -58};
constexpr float kValueScale = 0.6f;
constexpr int kLightPictures = 4;

// The two glows swell one after the other, the second a little smaller.
struct Glow {
    const char* name;
    // Seconds to wait unseen, the scale reached after appearing, and the scale it swells to as it
    // fades.
    float delay, scale, swell;
};
// Each swell is about 1.067 times its scale: 0.883 * 1.067 = 0.9422.
constexpr std::array kGlows{Glow{"Image_4", 0.125f, 1.0f, 1.067f}, Glow{"Image_5", 0.45f, 0.883f, 0.9422f}};

Action* glowAction(const Glow& glow) {
    return act::sequence({act::delay(glow.delay), act::fadeIn(0.001f), act::scaleTo(0.7f, glow.scale),
                          act::spawn({act::scaleTo(0.5f, glow.swell), act::fadeOut(0.8f)})});
}

// The word rocks to and fro once the banner has landed.
Action* rockAction() {
    // The wait of 0.6 s outlasts the banner's bounce, which takes 0.2 + 0.125 + 0.08 + 0.08 + 0.04
    // = 0.525 s. The rocking itself adds 0.4 s.
    return act::sequence({act::delay(0.6f), act::rotateTo(0.05f, -4), act::rotateTo(0.1f, 4), act::rotateTo(0.1f, -4),
                          act::rotateTo(0.1f, 4), act::rotateTo(0.05f, 0)});
}

}  // namespace

void Good_QX_Effect::onEnter() {
    Node::onEnter();
    m_callback = nullptr;
    if (m_root) return;
    m_root = Layout::load("GoodEffect.json");
    if (!m_root) return;
    // Straight on this node, with no touch group: the banner never takes a touch.
    addAt(m_root.get(), kScreenCentre - m_root->size().centre());
}

void Good_QX_Effect::QX_display(emGoodType type, int value) {
    m_type = type;
    m_value = value;
    scheduleOnce(&Good_QX_Effect::displayTemp, kBannerDelay);
    switch (type) {
        case Good:
            playSound(SoundId::kCheerGood);
            playSound(SoundId::kBigCatch);
            break;
        case Great:
            playSound(SoundId::kCheerGreat);
            playSound(SoundId::kBigCatch);
            break;
        case Lucky: playSound(RandElement(SoundId::kRandomCheers)); break;
    }
}

void Good_QX_Effect::displayTemp() {
    // Without a layout the action that removes the node would never run, so it is removed here.
    if (!m_root) return removeFromParent();
    for (const Glow& glow : kGlows) {
        Node* image = m_root->get(glow.name);
        // Start values for the action: opacity 0 hides the glow during its delay, and the scale
        // grows from here.
        image->setScale(kGlowStartScale);
        image->setOpacity(0);
        image->runAction(glowAction(glow));
    }
    auto* word = m_root->get<Image>("Image_3");
    // Good keeps the word that the layout comes with.
    if (m_type == Lucky) word->setPicture("GoodText2.png");
    if (m_type == Great) word->setPicture("GoodText1.png");
    word->runAction(rockAction());

    Node* banner = m_root->get("Image_2");
    banner->addAt(Number_QX_Helper::createNumberLabel(m_value, "ScoreNumNormal.png"), kValuePlace)
        ->setScale(kValueScale);
    // The banner stands still from 0.525 to 1.475 s, swells, shrinks to nothing and is gone after
    // about 2.03 s. The second glow ends at 1.951 s, so a longer glow would be cut off.
    banner->runAction(act::sequence({act::scaleTo(0.2f, 1.05f, ease::backOut), act::scaleTo(0.125f, 0.98f),
                                     act::scaleTo(0.08f, 1.01f), act::scaleTo(0.08f, 0.99f), act::scaleTo(0.04f, 1),
                                     act::delay(0.95f), act::scaleTo(0.4f, 1.08f), act::scaleTo(0.156f, 0),
                                     act::call([this] { removeFromParent(); })}));
    // A first pick now, so that the lights don't wait an interval with the layout's own pictures.
    LighStart();
    schedule(&Good_QX_Effect::LighStart, kLightInterval);
}

void Good_QX_Effect::LighStart() {
    for (int i = 0; i < kLightCount; ++i) {
        // lrand48 is never negative, so the remainder is 0 to 3. Each light picks for itself, and
        // neighbours may match.
        m_root->get<Image>(formatText("IMG_L0_%d", i))
            ->setPicture(formatText("GoodLight%d.png", static_cast<int>(lrand48() % kLightPictures)));
    }
}
