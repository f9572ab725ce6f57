/*
 * Runs a freeze from the shot to the thaw. StartSklllJinPao records it in the frozen chair's
 * entry, sets the frozen flag, lets ReJinPao plan a revenge for any seat but the own one, and has
 * addJinPaoEffect show the shot. From there UpdateJinPaoTime calls itself each second through a
 * timer on the effects node, so removing that node also stops the countdown.
 */
#include "QX_GameView/table/GoldenCannon.h"

#include "QX_GameView/base/Number_QX_Helper.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/common/Draw.h"

using namespace engine;

namespace {

constexpr int kFreezeSeconds = 10;
constexpr float kMarkSeconds = 6;
constexpr int kCountdownTag = 700;

// By attacker, then by target: the way the shot flies, in degrees.
constexpr float kShotHeadings[kSeatCount][kSeatCount] = {
    {0, 90, 45, 0}, {-90, 0, 0, -45}, {-135, 180, 180, -90}, {180, 135, 90, 180}};

bool isSeated(uint16_t chair) {
    return BaseView_QX_Layer::getState(chair) == UserState::Seated;
}

bool chance(int percent) {
    // At 0 this never holds, at 100 it always does.
    return drawBelow(100) < percent;
}

float revengeDelay() {
    // Between reTime and reTime + 2 whole seconds.
    return static_cast<float>(Server_QX_Config::sharedCfg()->reTime + drawBelow(3));
}

// A place at a chair's cannon, by its distance from the bottom edge for a lower chair, or from the top edge.
Point atCannon(uint16_t chair, float dx, float fromBottom, float fromTop) {
    return {Gun_QX_Layer::GetBasePoint(chair).x + dx,
            Gun_QX_Layer::isTopChair(chair) ? kScreen.top() - fromTop : fromBottom};
}

}  // namespace

bool GoldenCannon::isFrozen(uint16_t chair) const {
    // The own seat's flag lives in the HUD, those of the other seats in the gun layer; setFrozen
    // splits them the same way.
    return chair == g_GlobalUnits.m_ownSeat ? m_table->hud()->GetJinPao() : m_table->gunLayer()->GetPlayerJinPao(chair);
}

void GoldenCannon::setFrozen(uint16_t chair, bool frozen) {
    if (chair == g_GlobalUnits.m_ownSeat) return m_table->hud()->SetJinPao(frozen);
    m_table->gunLayer()->SetPlayerJinPao(chair, frozen);
}

void GoldenCannon::addJinPaoQuanEffect() {
    // Old marks go first, because the entries below are about to be overwritten and would lose
    // track of them.
    removeJinPaoQuanEffect();
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        if (chair == g_GlobalUnits.m_ownSeat || !isSeated(chair) || isFrozen(chair)) continue;
        m_freezes[chair].targetMark = addAt(Skeleton::create("xinjingpao", "Animation1"), atCannon(chair, 0, 30, 60));
    }
    scheduleOnce(&GoldenCannon::removeJinPaoQuanEffect, kMarkSeconds);
}

void GoldenCannon::removeJinPaoQuanEffect() {
    for (const Freeze& freeze : m_freezes) removeChild(freeze.targetMark);
}

void GoldenCannon::clearChair(uint16_t chair) {
    if (chair >= kSeatCount) return;
    // The frozen flag is left as it is: addJinPaoEffect calls this right after the flag was set
    // for the new freeze.
    removeChild(m_freezes[chair].effects);
    removeChild(m_freezes[chair].targetMark);
}

void GoldenCannon::StartSklllJinPao(uint16_t attacker, uint16_t frozen) {
    if (attacker >= kSeatCount || frozen >= kSeatCount) return;
    m_freezes[frozen].attacker = attacker;
    m_freezes[frozen].secondsLeft = kFreezeSeconds;
    setFrozen(frozen, true);
    if (frozen != g_GlobalUnits.m_ownSeat) ReJinPao(frozen, attacker);
    addJinPaoEffect(attacker, frozen);
}

// A roll sorts the frozen player into one of three tempers. If the attacker has left, somebody else may pay.
void GoldenCannon::ReJinPao(uint16_t frozen, uint16_t attacker) {
    const SysCfg& config = *Server_QX_Config::sharedCfg();
    const int roll = drawBelow(100);
    // The two limits are cumulative. With 30 and 70, rolls 0 to 29 give temper 0, 30 to 69 give 1,
    // and the rest give 2.
    const int temper = roll < config.reRandType[0] ? 0 : roll < config.reRandType[1] ? 1 : 2;

    uint16_t victim = attacker;
    if (!isSeated(attacker)) {
        std::vector<uint16_t> bystanders;
        for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
            if (chair != frozen && isSeated(chair)) bystanders.push_back(chair);
        }
        // With the attacker gone, reRandMove decides whether the anger moves to a random seated
        // chair, which may be the own seat.
        if (bystanders.empty() || !chance(config.reRandMove[temper])) return;
        victim = bystanders[drawBelow(bystanders.size())];
    }
    if (!chance(config.reRandOne[temper])) return;
    m_table->gunLayer()->useStopSkill(frozen, victim, revengeDelay());
    // The mark is kept at the victim, not at the avenger: it is read when the victim's own freeze
    // runs out.
    if (chance(config.reRandTwo[temper])) m_freezes[victim].repeats = true;
}

void GoldenCannon::addJinPaoEffect(uint16_t attacker, uint16_t frozen) {
    // A chair can be hit again while still frozen. Its old countdown must stop, or two timers
    // would count down the same secondsLeft.
    clearChair(frozen);
    Node* effects = addAt(Node::create(), {});
    m_freezes[frozen].effects = effects;

    const bool fromTop = Gun_QX_Layer::isTopChair(attacker);
    const bool sideways = fromTop == Gun_QX_Layer::isTopChair(frozen);
    // When both chairs are on the same edge, the shot starts 40 units further in from that edge.
    const Point muzzle = Gun_QX_Layer::GetBasePoint(attacker) + Point(0, !sideways ? 0 : fromTop ? -40 : 40);
    effects->addAt(Skeleton::create("jp", sideways ? "Animation2" : "Animation1"), muzzle)
        ->setRotation(kShotHeadings[attacker][frozen]);
    effects->addAt(Skeleton::create("jp", "Animation4"), atCannon(frozen, -10, 90, -10));
    effects->after(0.1f, [this, frozen] { UpdateJinPaoTime(frozen); });
}

void GoldenCannon::UpdateJinPaoTime(uint16_t chair) {
    Freeze& freeze = m_freezes[chair];
    // The first tick turns 10 into 9, so the numbers shown run from 9 down to 1, and the tick that
    // reaches 0 ends the freeze.
    if (--freeze.secondsLeft > 0) {
        freeze.effects->removeChildByTag(kCountdownTag);
        Node* seconds = Number_QX_Helper::createNumberLabel(freeze.secondsLeft, "JinPao_Num.png");
        freeze.effects->addAt(seconds, atCannon(chair, 0, 90, 85), 1, kCountdownTag)->setAnchor({0.5, 0.5});
        return freeze.effects->after(1, [this, chair] { UpdateJinPaoTime(chair); });
    }
    removeChild(freeze.effects);
    setFrozen(chair, false);
    // The mark is cleared as it is read, so it gives one more strike and not an endless series.
    if (std::exchange(freeze.repeats, false)) m_table->gunLayer()->useStopSkill(freeze.attacker, chair, revengeDelay());
}
