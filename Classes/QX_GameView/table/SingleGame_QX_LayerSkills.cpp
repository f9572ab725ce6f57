// Skills, bombs, submarines and the tide.
#include "QX_GameView/events/Submarine_QX_Layer.h"
#include "QX_GameView/events/Tide_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/skills/NewSkill_QX_Layer.h"
#include "QX_GameView/hud/skills/Skill_QX_Sprite.h"
#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/GoldenCannon.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "QX_GameView/water/BG_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "lobby/scene/GameScene.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

// Plays the skills, missiles, submarines, box bombs and the tide on the single-player table, and
// reports to the server what they touch. Skill replies start an effect and a later reply ends it.
// Collision work hangs on the base table's frame: after bullets and nets come submarines, then
// missiles, then queued bombs. A landed torpedo is therefore only queued in m_pendingBombs and
// goes off in the next collision pass. A tide takes two stage messages, one to prepare and one to
// set it moving, and m_tideRunning keeps new fish out until tideOver().
constexpr int kTideDepth = 5;
constexpr int kFrostDepth = 8;
constexpr int kRageDepth = 8;

constexpr float kSkillCheckSeconds = 0.1f;
// Applies only to the fallback search by id; a fish found under a point may be worth less.
constexpr int kLeastWorthToLock = 15;
constexpr float kBombScale = 4.5f;
constexpr int kTorpedoRPrize = 0;

// Which skills count for a medal task and for the new player's task, in the order of those tasks.
constexpr std::array kMedalSkills{SkillId::Rage, SkillId::LockOn, SkillId::Freeze};
// Read with the same index as kMedalSkills, so both arrays must keep the same length.
constexpr std::array kNewPlayerSkills{SkillId::Freeze, SkillId::LockOn, SkillId::GoldenCannon};

// A skill can sit at different places in the two lists: Freeze is medal task 2 but new player's
// task 0, while Rage counts for a medal only.
void countOwnSkill(uint8_t skill) {
    NewPlayerActive_QX_Helper* newPlayer = NewPlayerActive_QX_Helper::share();
    for (int i = 0; i < std::ssize(kMedalSkills); ++i) {
        if (kMedalSkills[i] == skill) MedalLevel_QX_Helper::share()->QX_checkMedal(MedalKind::UseSkill, i);
        // A finished task is skipped, so using the skill again neither marks nor checks it a
        // second time.
        if (kNewPlayerSkills[i] != skill || newPlayer->GetSkillTaskFinish(i)) continue;
        newPlayer->SetSkillTaskFinish(i, true);
        newPlayer->QX_CheckNewPayerTask(NewPlayerTask::UseSkill);
    }
}

// Takes null as a plain no. The fish's own position must be on the screen, so one that merely
// pokes in at the edge does not count.
bool canBeLocked(const Fish_QX_Sprite* fish) {
    return fish && fish->checkValid() && kScreen.contains(fish->position());
}

}  // namespace

void SingleGame_QX_Layer::onSkillStarted(const CMD_S_Skill& skill) {
    if (isOwn(skill.seat)) {
        // An own skill that did not start must not count for a task or show any effect.
        if (!skill.started) return;
        countOwnSkill(skill.skill);
        m_hud->skillStart(skill.skill);
    } else if (skill.skill != SkillId::GoldenCannon) {
        // The own flags also mark what another seat has started for the whole table.
        setSkillStatus(skill.skill, true);
    }

    // Reached for every seat, since rage and freeze show on the whole table whoever began them.
    switch (skill.skill) {
        case SkillId::LockOn: m_hud->StartlockAni(); break;
        case SkillId::Rage: StartSkillBaoZou(); break;
        case SkillId::Freeze: StartSkillStop(); break;
        case SkillId::GoldenCannon:
            m_goldenCannon->StartSklllJinPao(skill.seat, skill.targetSeat);
            if (isOwn(skill.seat)) m_goldenCannon->removeJinPaoQuanEffect();
            break;
    }
    if (isOwn(skill.seat)) m_hud->QX_UpdateFreeFlag();
}

// Undoes what the start left on the scene. Lock-on and the golden cannon have nothing to remove
// here, so for them only the interface is told.
void SingleGame_QX_Layer::onSkillOver(const CMD_S_SkillOver& over) {
    if (over.skill == SkillId::Rage) gameScene()->removeChild(m_rageGlow);
    if (over.skill == SkillId::Freeze) {
        holdFish(false);
        gameScene()->removeChild(m_frost);
    }
    m_hud->skillTimeup(over.skill);
}

void SingleGame_QX_Layer::StartSkillStop() {
    holdFish(true);
    // Takes away the frost of an earlier freeze, so that a second start does not stack two.
    gameScene()->removeChild(m_frost);
    m_frost = gameScene()->addAt(Skeleton::create("binfengjineng", "Animation1"), kScreenCentre, kFrostDepth);
    m_frost->setScale(1.05f);
    m_hud->fixBombDown();
}

// Acts once on the valid fish present at the call; it does not reach fish added afterwards.
void SingleGame_QX_Layer::holdFish(bool held) {
    for (Fish_QX_Sprite* fish : m_fish->activeObjects()) {
        if (fish->checkValid()) fish->pauseSwimming(held);
    }
}

void SingleGame_QX_Layer::StartSkillBaoZou() {
    gameScene()->removeChild(m_rageGlow);
    m_rageGlow = gameScene()->addAt(Image::create("BaoZouEffcet.png"), kScreenCentre, kRageDepth);
    m_rageGlow->setSize(kDesignSize);
    m_rageGlow->setOpacity(0);
    // One pulse lasts 0.8 + 0.5 + 0.4 = 1.7 seconds and repeats without end, so the glow stays
    // until onSkillOver() or a new start removes it.
    m_rageGlow->runAction(act::forever(act::sequence({act::fadeIn(0.8f), act::delay(0.5f), act::fadeOut(0.4f)})));
}

// The skill can outlast its fish: while its flag is up and nothing is held, the interface is asked
// to find a lock again.
void SingleGame_QX_Layer::updateCheckLock() {
    if (getSkillStatus(SkillId::LockOn) && !lockedFish()) m_hud->restoreLock_QX_Fish();
}

void SingleGame_QX_Layer::lock_QX_Fish() {
    m_bullets->Lock_QX_FishStart();
}

// With radius 0 the point itself must lie in one of the fish's collision circles. Of those fish
// the nearest wins. Distances are cut to whole units, so 40.2 and 40.9 tie at 40 and the earlier
// one in the fish layer's order is taken.
Fish_QX_Sprite* SingleGame_QX_Layer::findLock_QX_Fish(Point point) {
    FishList touched = fishNear(point, 0);
    std::erase_if(touched, std::not_fn(canBeLocked));
    const auto distance = [point](const Fish_QX_Sprite* fish) {
        return static_cast<int>(fish->position().distanceTo(point));
    };
    return touched.empty() ? nullptr : std::ranges::min(touched, {}, distance);
}

// Keeps to the named fish whatever its worth, as long as it can be locked. Otherwise it takes the
// first fish in layer order worth at least 15, which need not be the nearest or the dearest.
Fish_QX_Sprite* SingleGame_QX_Layer::findLock_QX_Fish(int mainId, int memberIndex) {
    if (Fish_QX_Sprite* known = findFish({mainId, memberIndex}); canBeLocked(known)) return known;
    for (Fish_QX_Sprite* fish : m_fish->activeObjects()) {
        if (fish->worth() >= kLeastWorthToLock && canBeLocked(fish)) return fish;
    }
    return nullptr;
}

void SingleGame_QX_Layer::collision(float seconds) {
    Table_QX_Layer::collision(seconds);
    for (const Node* probe : m_submarines->probes()) checkSubmarine(*probe);
    // Missiles are checked on a beat of their own. With nothing carried over, a frame of 0.25
    // seconds gives two checks and leaves about 0.05 for the next.
    for (m_sinceSkillCheck += seconds; m_sinceSkillCheck >= kSkillCheckSeconds;
         m_sinceSkillCheck -= kSkillCheckSeconds) {
        for (Skill_QX_Sprite* missile : m_newSkills->projectiles()) checkSkill(*missile);
    }
    explodePendingBombs();
}

void SingleGame_QX_Layer::explodePendingBombs() {
    // The list is emptied before anything is sent, so a bomb queued meanwhile waits for the next
    // call and cannot disturb this loop.
    for (const int grade : std::exchange(m_pendingBombs, {})) {
        // Also without any fish, since a box bomb always pays something.
        Node* blast = Sprite::create("Img_GameView_Bomb.png");
        blast->setPosition(kScreenCentre);
        // The sprite is not put on the scene; it only measures the blast. fishUnder() takes half
        // the scaled width, so a picture 100 wide would reach 225.
        blast->setScale(kBombScale);
        sendGameMsgImpact(g_GlobalUnits.m_ownSeat, fishUnder(*blast), static_cast<uint16_t>(kBoxBombBulletId),
                          static_cast<uint8_t>(kFirstBoxBombImpact + grade));
    }
}

// A torpedo is spent as it is launched, so one still in the air when the player leaves goes off at once.
void SingleGame_QX_Layer::settleBeforeLeaving() {
    // Landing only queues the bombs, so they must be set off right after. The seat must still be
    // held, as QX_sendData() refuses without one.
    for (const int grade : m_hud->takeFlyingTorpedoes()) onhuojianFinish(grade);
    explodePendingBombs();
}

void SingleGame_QX_Layer::checkSubmarine(const Node& probe) {
    // A submarine that is not valid touches nothing, and then no message goes out.
    const FishList touched = m_submarines->getValid() ? fishUnder(probe) : FishList{};
    if (touched.empty()) return;
    CMD_C_SubmarineImpact impact{m_submarines->getSkillLevel(), m_submarines->getShootCannon(),
                                 m_submarines->getMaxScore(), m_submarines->getHaveScore()};
    listFish(impact, touched);
    QX_sendData(GameRequest::SubmarineImpact, impact);
}

void SingleGame_QX_Layer::checkSkill(Skill_QX_Sprite& missile) {
    const FishList touched = fishUnder(missile);
    if (touched.empty()) return;
    for (Fish_QX_Sprite* fish : touched) {
        // Each check adds a new picture per fish, so each must remove itself after its half second
        // or they would pile up unseen.
        m_newSkills->addAt(Sprite::create("miss.png"), fish->position())
            ->runAction(
                act::sequence({act::spawn({act::moveBy(0.5f, {0, 20}), act::fadeOut(0.5f)}), act::removeSelf()}));
        m_fish->bulletHit(fish);
    }
    CMD_C_SkillImpact impact{missile.getId(), missile.getCannon()};
    // A missile that is not valid still shows its hits and still reports, but with no fish listed.
    if (missile.getValid()) listFish(impact, touched);
    QX_sendData(GameRequest::SkillImpact, impact);
}

void SingleGame_QX_Layer::onhuojianFinish(int grade) {
    // An unknown grade brings neither a blast nor a prize.
    if (!isBoxBombImpact(kFirstBoxBombImpact + grade)) return;
    // Queued before the prize is looked at, so the bomb goes off even where the channel pays none.
    m_pendingBombs.push_back(grade);
    m_background->fixBombDown();
    if (Server_QX_Config::share()->QX_GetChannelCfg().bExChangeTel_Shu != 1) return;
    const int prize = Exchange_QX_Helper::share()->getPrizeRCount(kTorpedoRPrize, grade);
    // The prize flies only once it has really been added.
    if (prize > 0 && Exchange_QX_Helper::share()->addRScore(prize)) flyRScore(prize);
}

void SingleGame_QX_Layer::flyRScore(int count) {
    m_hud->flyPrize(DropPrize::RScore, g_GlobalUnits.m_ownSeat, kScreenCentre, count);
}

void SingleGame_QX_Layer::onStageChange(const CMD_S_StageBackground& stage) {
    if (stage.flag) return TidePrep(stage.background);
    TideCome();
}

void SingleGame_QX_Layer::TidePrep(int background) {
    m_hud->tideNotice();
    m_background->setPrepBG(background);
    m_tide = gameScene()->addAt(Tide_QX_Layer::create(gameScene()), {}, kTideDepth);
    m_tide->setCallback(this);
}

void SingleGame_QX_Layer::TideCome() {
    // Without a tide prepared by TidePrep(), the seabed stays and new fish keep coming.
    if (!m_tide) return;
    m_background->move();
    m_tide->move();
    m_tideRunning = true;
    playSound(SoundId::kTide);
}

void SingleGame_QX_Layer::tideOver() {
    // Lowered before the request, so that fish made in answer to it would not be turned away by
    // QX_createFish().
    m_tideRunning = false;
    QX_sendData(GameRequest::ClearFish);
}

// A fish that the server makes while the tide runs gets no sprite.
void SingleGame_QX_Layer::QX_createFish(FishSpace::Fish_QX_Base* fish, bool scripted) {
    if (!m_tideRunning) Table_QX_Layer::QX_createFish(fish, scripted);
}

void SingleGame_QX_Layer::freeObject() {
    Table_QX_Layer::freeObject();
    // Runs after every step, so the fish are cleared bit by bit as the tide moves on.
    if (m_tideRunning && m_tide) m_fish->tideFreeFish(m_tide->getTidePosition());
}
