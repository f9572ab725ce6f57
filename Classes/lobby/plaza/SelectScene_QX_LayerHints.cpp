// What draws the player's eye in the lobby: red dots, the tips ticker, the birds, and the day's sign-in.
#include <algorithm>
#include <ranges>

#include "QX_GameView/loading/GameTips.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "engine/Engine.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/freegold/FreeCoinHints.h"
#include "lobby/plaza/SelectScene_QX_Layer.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/offers/Store_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

// Time for a whole crossing of the ticker, from beyond the right end to beyond the left. runTip
// shortens it in proportion when a tip starts further in.
constexpr float kTipSeconds = 12;
constexpr float kTipPause = 0.2f;
constexpr int kVipFlashTag = 1019;
constexpr float kVipFlashPause = 6;
constexpr int kStorePageCount = 4;
constexpr int kMedalGroupCount = 5;

// The sign-in offers itself once in a run of the game.
bool g_visitedLobby = false;
// Both flags live outside the layer, so they survive its being closed and built again. This one is
// also set when no sign-in was due, which ends the asking for this run.
bool g_signInOffered = false;

// Tries 0 to count - 1 and stops at the first hit; a count of 0 gives false.
template <class Test>
bool anyBelow(int count, Test test) {
    return std::ranges::any_of(std::views::iota(0, count), test);
}

bool vipGiftWaits() {
    return VipLevel_QX_Helper::share()->CheckVipReceive();
}

// A prize counts only while its activity is open, so a closed one can't light the dot.
bool activityPrizeWaits() {
    HolidayActive_QX_Helper* hub = HolidayActive_QX_Helper::share();
    return anyBelow(kActivityCount,
                    [hub](int i) { return hub->IsOpenHolidayActive(i) && hub->QX_IsGetActiveTaskPrize(i); });
}

bool storeHasNews() {
    return anyBelow(kStorePageCount, [](int i) { return Store_QX_Helper::share()->getIsShowStoreHint(StorePage{i}); });
}

// Two separate lists feed one dot: the medal groups and today's tasks. Either is enough.
bool medalPrizeWaits() {
    const MedalLevel_QX_Helper* medals = MedalLevel_QX_Helper::share();
    return anyBelow(kMedalGroupCount, [medals](int i) { return medals->QX_CheckGetMedalTaskPrize(i); }) ||
           anyBelow(MedalLevel_QX_Helper::kTodayTaskCount, [medals](int i) { return medals->QX_checkTodayMedal(i); });
}

bool exchangeIsAffordable() {
    return anyBelow(std::ssize(Exchange_QX_Helper::g_ExchangePrize),
                    [](int i) { return Exchange_QX_Helper::share()->checkExchange(i); });
}

// Ties a red dot to the button it sits on and to the question that lights it. A new dot needs only
// a row in kHints.
struct Hint {
    const char* dot;
    const char* button;
    bool (*due)();
};

constexpr Hint kHints[]{
    {"Img_Hint_HuiYuanTeQuan", "Btn_HuiYuanTeQuan", vipGiftWaits},
    {"Img_Hint_Holiday", "Btn_Holiday_Info", activityPrizeWaits},
    {"Img_Hint_ActiveFavorable", "Btn_ActiveFavorable", storeHasNews},
    {"Img_Hint_Fruition", "Btn_Fruition", medalPrizeWaits},
    {"Img_Hint_Free", "Btn_Free", freecoins::anyPrizeWaits},
    {"Img_Hint_Exchange", "Btn_Exchange", exchangeIsAffordable},
};

// A badge fades in and out five times, and then rests.
struct Pulse {
    float fade, hold, rest;
};

constexpr int kPulsesInARow = 5;
constexpr Pulse kHotPulse{1, 0, 15};
constexpr Pulse kExchangePulse{1.5f, 1, 70};

// One cycle is five fades and a rest. The hot badge takes 1 + 0 + 1 = 2 seconds a fade, so 10
// seconds of pulsing and 15 of rest; the exchange bubble takes 1.5 + 1 + 1.5 = 4, so 20 and 70.
// Earlier actions are stopped first, so calling again restarts the cycle instead of laying two
// over each other.
void pulse(Node* badge, Pulse timing) {
    Action* once = act::sequence({act::fadeIn(timing.fade), act::delay(timing.hold), act::fadeOut(timing.fade)});
    badge->stopAllActions();
    badge->runAction(act::forever(act::sequence({act::repeat(once, kPulsesInARow), act::delay(timing.rest)})));
}

struct Bird {
    const char* animation;
    Point start, way;
    float seconds, pause, scale;
};

constexpr Bird kBirds[]{
    {"AniBird2", {-100, 440}, {1400, 150}, 15, 2, 1},
    {"AniBird1", {1400, 575}, {-1500, 0}, 9, 1.5f, 1.5f},
};

}  // namespace

// The tips must be read before the ticker starts, because runTip picks from m_tips. With no tips
// the ticker is not started at all.
void SelectScene_QX_Layer::startAttractions() {
    m_tips = readGameTips();
    if (!m_tips.empty()) showFirstTip();

    pulse(m_layout->get("Image_Hot_Tips"), kHotPulse);
    PlayAni();
    onUpdateSelectSceneHint();
    // std::exchange returns the old value, so this call happens only the first time the lobby
    // starts its attractions in a run of the game.
    if (!std::exchange(g_visitedLobby, true)) showNextDialog();
}

void SelectScene_QX_Layer::showExchangeTips() {
    pulse(m_layout->get("Image_Tips"), kExchangePulse);
}

// Hands itself to the scheduler, so one call keeps the flash coming. The old flash is removed by
// its tag first, so the crown never carries two.
void SelectScene_QX_Layer::showVipAni() {
    Node* button = m_layout->get("Btn_HuiYuanTeQuan");
    button->removeChildByTag(kVipFlashTag);
    button->addAt(Skeleton::create("xdttb", "Animation7", Skeleton::Repeat::Once), {}, 0, kVipFlashTag)->removeWhenComplete();
    schedule(&SelectScene_QX_Layer::showVipAni, kVipFlashPause);
}

// Sets every dot both ways, so it can be called again whenever something changes. A disabled
// button never shows its dot, and its question isn't even asked.
void SelectScene_QX_Layer::onUpdateSelectSceneHint() {
    for (const Hint& hint : kHints)
        ui::show(m_layout, hint.dot, m_layout->get<Widget>(hint.button)->isEnabled() && hint.due());
}

// Runs a random tip through the ticker, from beyond its right end to beyond its left.
void SelectScene_QX_Layer::Notice() {
    runTip(m_layout->get("Panel_Notice")->size().width);
}

// The lobby opens with a tip already at the ticker's left end, so that it is never an empty strip; it leaves at the
// pace of the others, which then follow from the right.
void SelectScene_QX_Layer::showFirstTip() {
    runTip(0);
}

// Needs a non-empty m_tips, as the pick is a remainder by its size. The text is set before the
// width is read, since the width depends on it. Time follows distance: with a strip of 600 and a
// label of 300, a tip from the right covers 900 in 12 seconds, while one starting at 0 covers 300
// in 4, at the same pace. The closing call to Notice keeps the ticker going.
void SelectScene_QX_Layer::runTip(float fromX) {
    auto* label = m_layout->get<Label>("Label_Notice");
    label->setText(GbkToUtf8::ConvertGBKToUtf8(m_tips[lrand48() % m_tips.size()]));
    label->setPositionX(fromX);
    const float width = m_layout->get("Panel_Notice")->size().width;
    const float seconds = kTipSeconds * (fromX + label->size().width) / (width + label->size().width);
    label->runAction(act::sequence({act::moveTo(seconds, {-label->size().width, label->position().y}),
                                    act::delay(kTipPause), act::call([this] { Notice(); })}));
}

// Each bird runs two endless actions side by side, wing beats and flight. The first flies from x
// -100 to 1300 in 15 seconds, jumps back to its start and waits 2; the second goes from 1400 to
// -100, and its negative way mirrors the picture so that it faces where it flies.
void SelectScene_QX_Layer::PlayAni() {
    for (const Bird& bird : kBirds) {
        Sprite* sprite = m_layout->get("Panel_Sky")->addAt(make<Sprite>(), bird.start);
        sprite->setScaleXY(bird.way.x < 0 ? -bird.scale : bird.scale, bird.scale);
        sprite->runAction(act::forever(act::animate(bird.animation)));
        sprite->runAction(act::forever(
            act::sequence({act::moveBy(bird.seconds, bird.way), act::place(bird.start), act::delay(bird.pause)})));
    }
}

void SelectScene_QX_Layer::showNextDialog() {
    // An offer made earlier in this run, or a layer that isn't on stage, ends it here.
    if (g_signInOffered || !isRunning()) return;
    if (DailyLand_QX_Helper::share()->CheckDailySign()) {
        // Leaves g_signInOffered unset, so being blocked by an open dialog or the wait layer
        // doesn't use up the offer.
        if (runningScene()->childByTag(kFreeGoldTag) || childByTag(kWaitLayerTag)) return;  // Next time, then.
        openFreeGold();
    }
    g_signInOffered = true;
}
