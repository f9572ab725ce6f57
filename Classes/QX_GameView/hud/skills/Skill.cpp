/*
 * Draws a skill button and takes it through its run. A tap sends the request through the sink, and
 * the button changes only when start() is called; it then ignores taps until SkillTimeUp() has
 * played its pulse and timeup() clears m_running. The golden cannon starts on the tap itself, and
 * its request goes out later, from SendSkillStop() with the target's seat. The methods that touch
 * the button, the clock or the count need addButton() to have run, which onEnter() skips while the
 * kind is 0.
 */
#include "QX_GameView/hud/skills/Skill.h"

#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/notices/Game_QX_Tips.h"
#include "engine/Engine.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

// One above the top VIP level, so the comparison in SkillFree() fails even for a player at the
// top.
constexpr int kNeverFree = VipLevel_QX_Helper::kTopLevel + 1;

struct SkillButton {
    int kind;
    float offset;  // From the middle of the screen.
    int freeFromVip;
};
constexpr std::array<SkillButton, 4> kButtons{{{SkillId::GoldenCannon, -126, kNeverFree},
                                               {SkillId::LockOn, -42, 7},
                                               {SkillId::Rage, 42, 3},
                                               {SkillId::Freeze, 126, 5}}};

constexpr float kButtonY = 42;
constexpr Point kBadgeOffset{25, 24};
constexpr int kTipTag = 4;
constexpr float kTargetSeconds = 6;
constexpr float kGlintPause = 8;

const SkillButton* buttonOf(int kind) {
    const auto found = std::ranges::find(kButtons, kind, &SkillButton::kind);
    return found == kButtons.end() ? nullptr : &*found;
}

}  // namespace

void Skill::initSkill(Socket_QX_Sink* sink, int kind, int parameter) {
    m_sink = sink;
    m_kind = kind;
    m_parameter = parameter;
    // A kind that is not in the table keeps the base point it had.
    if (const SkillButton* button = buttonOf(kind)) m_basePoint = {offCenterX(button->offset), offBottom(kButtonY)};
}

void Skill::onEnter() {
    SubLayer::onEnter();
    if (m_kind != 0) addButton();
}

bool Skill::SkillFree(int kind) {
    const SkillButton* button = buttonOf(kind);
    return button && VipLevel_QX_Helper::share()->getVipLevel() >= button->freeFromVip;
}

void Skill::addButton() {
    m_button = Game_QX_Tools::Button(
        formatText("hud_skill_%d.png", m_kind), m_basePoint, [this](MenuItem*) { buttonCallback(); }, m_kind);
    // The kind doubles as the menu item's tag, by which start() and SkillTimeUp() find the item to
    // scale.
    m_button->childByTag(m_kind)->setName(formatText("Btn_Skill_%d", m_kind));
    addChild(m_button);

    // The buttons glint one after the other.
    Sprite* glint = addAt(Sprite::create(), m_basePoint);
    // The delay grows with the kind: kind 2 first glints after 3 seconds.
    glint->after(static_cast<float>(m_kind) * 1.5f, [glint] {
        glint->runAction(act::forever(
            act::sequence({act::show(), act::animate("Tidelorn_SkillAni"), act::hide(), act::delay(kGlintPause)})));
    });

    m_clock = addAt(Node::create(), m_basePoint);
    addAt(Sprite::create("hud_badge.png"), m_basePoint + kBadgeOffset);
    m_count = addAt(DigitLabel::create("", "hud_digits_white.png", 14), m_basePoint + kBadgeOffset);
    m_count->setName(formatText("SkillCount_%d", m_kind));
    m_count->setSpacing(-3);
    m_count->setMaxWidth(26);
    QX_UpdateFreeFlag();
}

void Skill::updateBasePoint(Point point) {
    m_basePoint = point;
    removeAllChildren();
    addButton();
}

void Skill::QX_UpdateFreeFlag() {
    m_count->setNumber(std::max(SkillPropHelper::share()->GetSkillCount(m_kind), 0));
}

void Skill::AddSkillTip(Point point, const std::string& text) {
    Game_QX_Tips::showOn(this, kTipTag, point, text);
}

// A running button still takes the touch, which would otherwise fire the cannon.
void Skill::buttonCallback() {
    if (m_running) return;
    Sound_QX_Helper::share()->playClick();
    // The golden cannon sends nothing yet. With a charge left it starts its run and waits up to
    // six seconds for a target; without one the tap only clicks.
    if (m_kind != SkillId::GoldenCannon) {
        m_sink->SendSkill(g_GlobalUnits.m_ownSeat, kOwnSeat, m_kind, m_parameter);
    } else if (SkillPropHelper::share()->GetSkillCount(m_kind) > 0) {
        start();
        m_choosingTarget = true;
        postNotification("ClickSkillStop", m_kind);
        scheduleOnce(&Skill::UpdateSkillStopTime, kTargetSeconds);
    }
}

void Skill::SendSkillStop(uint16_t targetSeat) {
    m_sink->SendSkill(g_GlobalUnits.m_ownSeat, targetSeat, m_kind, m_parameter);
}

void Skill::UpdateSkillStopTime() {
    // Ending the wait early must also drop the timer, or it would end a later wait too soon.
    unschedule(&Skill::UpdateSkillStopTime);
    m_choosingTarget = false;
    SkillTimeUp();
}

float Skill::runningSeconds() const {
    const int multiple = VipLevel_QX_Helper::share()->GetVipSkillTimeMultiple(m_kind);
    // Kinds count from 1 and the configuration from 0. A time of 10 with a multiple of 2 runs for
    // 20 seconds.
    return static_cast<float>(Server_QX_Config::sharedCfg()->skills[m_kind - 1].time * multiple);
}

void Skill::start() {
    m_running = true;
    // A pulse may still be playing from the run before. Stopping it also drops its closing call to
    // timeup(), which would clear m_running in the middle of the new run, and the scale is reset
    // because the pulse may stop halfway.
    m_button->childByTag(m_kind)->stopAllActions();
    m_button->childByTag(m_kind)->setScale(1);
    m_clock->removeAllChildren();
    if (m_kind != SkillId::GoldenCannon) {
        const float seconds = runningSeconds();
        m_clock->addAt(ProgressTimer::create("skill_mask.png", ProgressTimer::Shape::Anticlockwise), {})
            ->runAction(act::progress(seconds, 100, 0));
        m_clock->addAt(Sprite::create("skill_light_line.png"), {})->runAction(act::rotateBy(seconds, 360));
    }
    m_clock->addAt(Sprite::create("skill_mask_nlight.png"), {})
        ->runAction(act::forever(act::sequence({act::fadeTo(0.5f, 140), act::fadeTo(0.5f, 255)})));
}

void Skill::SkillTimeUp() {
    // An empty clock means that nothing runs or that the pulse has already begun, so a second call
    // starts no second pulse.
    if (m_clock->childCount() == 0) return;
    m_clock->removeAllChildren();
    Action* pulse = act::sequence({act::scaleTo(0.15f, 1.08f, ease::backOut), act::scaleTo(0.15f, 1)});
    // Four pulses of 0.3 seconds keep the button busy for another 1.2 seconds before timeup()
    // frees it.
    m_button->childByTag(m_kind)->runAction(act::sequence({act::repeat(pulse, 4), act::call([this] { timeup(); })}));
}

void Skill::timeup() {
    m_running = false;
    QX_UpdateFreeFlag();
}
