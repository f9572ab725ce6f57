// Skills, torpedoes and submarines.
#include <algorithm>
#include <optional>

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/events/Submarine_QX_Layer.h"
#include "QX_GameView/hud/BigMoments.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/menus/SideMenus.h"
#include "QX_GameView/hud/skills/NewSkill_QX_Dialog.h"
#include "QX_GameView/hud/skills/Skill.h"
#include "engine/Engine.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

constexpr int kSkillTagBase = 100;
constexpr int kSkillZ = 4;
constexpr int kTorpedoZ = 100;
constexpr float kChargeFlashDelay = 1.3f;
constexpr float kTorpedoMomentSeconds = 2.5f;  // Its flight, its rocket and its blast.

// What the player is told about a prop that has run out.
struct PropOffer {
    const char* title;
    const char* promise;
};

struct Torpedo {
    const char* picture;
    const char* movement;
    PropOffer offer;
};

constexpr std::array<Torpedo, 4> kTorpedoes{{
    {"icon_torpedo_rusty.png", "muxiang", {"生锈鱼雷-道具不足", "（炸于鱼群，最高可得5万金币和200话券）"}},
    {"icon_torpedo_brass.png", "huangtongxiang", {"黄铜鱼雷-道具不足", "（炸于鱼群，最高可得10万金币和500话券）"}},
    {"icon_torpedo_silver.png", "baiyinxiang", {"白银鱼雷-道具不足", "（炸于鱼群，最高可得50万金币和800话券）"}},
    {"icon_torpedo_gold.png", "huangjinxiang", {"黄金鱼雷-道具不足", "（炸于鱼群，最高可得100万金币和1000话券）"}},
}};

constexpr std::array<PropOffer, Submarine_QX_Layer::kLevelCount> kSubmarines{{
    {"初级潜艇-道具不足", "（击杀所有鱼金币翻20倍，最高可得200话券）"},
    {"中级潜艇-道具不足", "（击杀所有鱼金币翻200倍，最高可得500话券）"},
    {"高级潜艇-道具不足", "（击杀所有鱼金币翻2000倍，最高可得1000话券）"},
}};

// Whether the prop could be used; when it could not, it is offered.
bool usedOrOffered(bool used, const PropOffer& offer) {
    if (!used) Pop_QX_Dialog::createPropMsg(offer.title, offer.promise);
    return used;
}

// The new player's week asks for a rusty torpedo on its first day and for a silver one on its sixth.
void countTorpedoTask(int grade) {
    NewPlayerActive_QX_Helper* week = NewPlayerActive_QX_Helper::share();
    const int day = week->QX_GetNewPlayerTaskTheDay();
    if ((grade == 0 && day == 0) || (grade == 2 && day == 5)) week->QX_CheckNewPayerTask(NewPlayerTask::UseTorpedo);
}

}  // namespace

void UIGame_QX_Layer::addSkillButtons() {
    for (const int kind : {SkillId::LockOn, SkillId::Rage, SkillId::Freeze, SkillId::GoldenCannon}) {
        Skill* button = Skill::create(this);
        button->initSkill(m_sink, kind, Server_QX_Config::sharedCfg()->skills[kind - 1].gem);
        button->setTag(kSkillTagBase + kind);
        button->setZOrder(kSkillZ);
        button->enter();
    }
}

Skill* UIGame_QX_Layer::getSkill(int skill) const {
    return childByTag<Skill>(kSkillTagBase + skill);
}

void UIGame_QX_Layer::skillStart(int skill) {
    setSkillStatus(skill, true);
    if (skill == SkillId::AutoFire) m_guns->startauto();
    Skill* button = getSkill(skill);
    if (!button) return;
    // The golden cannon's button has been running since it was tapped.
    if (skill != SkillId::GoldenCannon) button->start();
    if (!Skill::SkillFree(skill)) flashLevelUp(button->getBasePoint(), kChargeFlashDelay);
}

void UIGame_QX_Layer::skillTimeup(int skill) {
    setSkillStatus(skill, false);
    if (Skill* button = getSkill(skill)) button->SkillTimeUp();
    if (skill == SkillId::LockOn) lockRelease();
    if (skill == SkillId::AutoFire) m_guns->stopauto();
}

void UIGame_QX_Layer::QX_UpdateFreeFlag() {
    for (Skill* button : childrenOfType<Skill>()) button->QX_UpdateFreeFlag();
    if (m_menus) m_menus->updateCounts();
}

void UIGame_QX_Layer::aimGoldenCannon(uint16_t seat) {
    Skill* button = getSkill(SkillId::GoldenCannon);
    if (!button || !button->IsClickSkillStop() || m_guns->GetPlayerJinPao(seat)) return;
    button->SendSkillStop(seat);
    setSkillStatus(SkillId::GoldenCannon, false);
    button->UpdateSkillStopTime();
}

void UIGame_QX_Layer::fixBombDown() {
    playFreezeEffect();
    std::vector<Action*> shake{act::delay(0.1f)};
    for (const float reach : {4.0f, -4.0f, 1.5f, -1.5f}) {
        shake.insert(shake.end(), {act::place({-reach, reach}), act::delay(0.06f)});
    }
    shake.push_back(act::place({}));
    runAction(act::sequence(shake));
}

void UIGame_QX_Layer::fixBombCenter(Node* node) {
    node->runAction(act::sequence({act::delay(1.4f), act::fadeOut(0.2f), act::removeSelf()}));
}

void UIGame_QX_Layer::playFreezeEffect() {
    playSound(SoundId::kFreeze);
}

void UIGame_QX_Layer::BoxBombAni(int grade) {
    if (grade < 0 || grade >= std::ssize(kTorpedoes)) return;
    if (!usedOrOffered(SkillPropHelper::share()->launchTorpedo(grade), kTorpedoes[grade].offer)) return;
    m_flyingTorpedoes.push_back(grade);
    // The player's own: from its flight to its blast, the banners in the middle of the table wait.
    BigMoments::holdFor(BigMoments::Place::Centre, kTorpedoMomentSeconds);
    Action* flight = act::spawn({act::rotateBy(0.5f, 540), act::bezierTo(0.5f, {200, 700}, {500, 450}, kScreenCentre)});
    addAt(Sprite::create(kTorpedoes[grade].picture), {35, 245}, kTorpedoZ)
        ->runAction(act::sequence({flight, act::call([this, grade] { BoxBombAniFinish(grade); }), act::removeSelf()}));
    postNotification("UpdateBoxBombCount");
    m_menus->closePanels();
    countTorpedoTask(grade);
}

void UIGame_QX_Layer::BoxBombAniFinish(int grade) {
    addAt(Skeleton::create("huojian", kTorpedoes[grade].movement), kScreenCentre + Point{0, -100}, kTorpedoZ)
        ->removeWhenComplete();
    const auto explode = [this] {
        addAt(Skeleton::create("BJBB", "BJBB"), kScreenCentre, kTorpedoZ)->removeWhenComplete();
    };
    // Unless the table has set it off already, as the player left.
    const auto goOff = [this, grade] {
        const auto flying = std::ranges::find(m_flyingTorpedoes, grade);
        if (flying == m_flyingTorpedoes.end()) return;
        m_flyingTorpedoes.erase(flying);
        postNotification("huojianFinish", grade);
    };
    runAction(act::sequence({act::delay(0.26f), act::call(explode), act::delay(0.3f), act::call(goOff)}));
}

void UIGame_QX_Layer::useNewPropSkill(int grade) {
    if (!m_submarines || grade < 0 || grade >= std::ssize(kSubmarines)) return;
    if (!m_submarines->getCanUseSkill()) return alertMessage("潜艇捕鱼尚未结束");
    const auto submarine = static_cast<PropType>(Prop_Submarine0 + grade);
    // The charge is spent with the medal's and the newcomer's counts of it, in a synced commit, so that damage of one
    // of their files cannot give it back; what it catches is paid as it lands, as a shot's catches are.
    std::optional<engine::SaveTogether> launch;
    if (SkillPropHelper::share()->GetPropCount(submarine) > 0) launch.emplace(true);
    if (!usedOrOffered(SkillPropHelper::share()->UseProp(submarine), kSubmarines[grade])) return;
    m_submarines->createSkill(grade);
    m_menus->updateCounts();
    m_menus->closePanels();
    MedalLevel_QX_Helper::share()->QX_checkMedal(MedalKind::Submarine, grade);
    if (grade == 0) NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::UseSubmarine);
    // The run shows at once, as the launch spends rather than gives; its commit lands on the writer's thread.
    if (launch) launch->commitThen([](bool) {});
}

void UIGame_QX_Layer::openNewSkill() {
    openDialogIn<NewSkill_QX_Dialog>(this, QX_getCannon())->show(GetBasePoint(ownSeat()));
}
