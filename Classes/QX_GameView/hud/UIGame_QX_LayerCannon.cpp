// The own cannon's controls, touches on the table, the lock-on and the light chains.
#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/cannon/Cannon_QX_Controller.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/cannon/Lock_QX_Fish.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/HudTag.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/dialogs/LockPass_QX_Layer.h"
#include "QX_GameView/hud/menus/SideMenus.h"
#include "QX_GameView/hud/notices/Game_QX_Tips.h"
#include "QX_GameView/hud/rewards/RewardDisplay.h"
#include "QX_GameView/hud/skills/Light_QX_Chain.h"
#include "QX_GameView/sprites/Fish_QX_Sprite.h"
#include "engine/Engine.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/scene/GameScene.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/Fish_QX_Callback.h"

using namespace engine;

namespace {

constexpr int kStatisticSpeed = 1304;
constexpr int kStatisticPower = 1306;
constexpr int kStatisticAutoFire = 1507;

constexpr int kFixedCannonLevel = 6;  // Has no step buttons.
constexpr int kPowerLevel = 5;        // The only one with a choice of fire power.
// A fish worth exactly 10 can still be locked; lockFishAt turns away those below it.
constexpr int kLeastLockWorth = 10;
constexpr int kPowerNumberTag = 100;
constexpr int kEntranceZ = 10;
constexpr float kEntranceDelay = 0.6f;

// A skin's entrance is the movement of this number plus the barrel index.
constexpr std::array<int, VipLevel_QX_Helper::kCannonStyleCount> kEntranceBase{0, 15, 18, 24, 21, 33, 42, 45, 48, 51};

// A button by its name in the layout, with the place it takes, relative to its parent, when the
// fan is open. A closed fan brings it back to the parent's origin.
struct FanButton {
    const char* name;
    Point spread;
};
constexpr std::array<FanButton, 4> kFan{{{"Btn_UIGame_QX_Layer_ChangeCannon", {-90, 100}},
                                         {"Btn_Bag", {0, 140}},
                                         {"Btn_AutoFire", {90, 100}},
                                         {"Btn_StopFire", {90, 100}}}};

// The number goes on the child that carries the same tag as the button itself, 12 units in from
// its top right corner. The old label is removed first, so a button can be numbered again and
// again. Without such a child nothing happens.
void numberButton(Node* button, int number) {
    Node* item = button->childByTag(button->tag());
    if (!item) return;
    item->removeChildByTag(kPowerNumberTag);
    const Point corner{item->size().width - 12, item->size().height - 12};
    item->addAt(Layout::styled<DigitLabel>("digits.gold"), corner, 1, kPowerNumberTag)->setNumber(number);
}

}  // namespace

// The multiple

void UIGame_QX_Layer::QX_changeCannon(uint16_t seat, bool up, uint16_t forcedMultiple) {
    // The range test has to come first, as the seat then indexes m_cbDouble. A seat whose entry
    // there is set keeps its multiple.
    if (seat >= kSeatCount || m_cbDouble[seat]) return;
    const uint16_t multiple = QX_getCannon(seat);
    const uint16_t next =
        Game_QX_Helper::GetNextCannon(up, multiple, Game_QX_Helper::GetCustomMaxCannon(), QX_getScore(seat));
    // The task counts only when the step itself gives a higher multiple; an up step that yields
    // the same or a lower one does not.
    if (isOwn(seat) && up && next > multiple) {
        NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::RaiseCannon);
    }
    // A forced multiple of 0 means none: the computed step is sent. Any other value is sent as it
    // is, whatever the direction.
    m_callback->QX_changeCannon(seat, forcedMultiple != 0 ? forcedMultiple : next);
    playSound(SoundId::kChangeCannon);
}

// Jumps straight to one end of the range instead of stepping through GetNextCannon, and closes the
// multiple panel first.
void UIGame_QX_Layer::changeMulity(bool toMaximum) {
    m_cannonController->showMoreMulity(false, false);
    m_callback->QX_changeCannon(
        ownSeat(), toMaximum ? UserScore_QX_Helper::kHighestMultiple : Game_QX_Helper::GetCustomMinCannon());
}

void UIGame_QX_Layer::ShowLockPass_QX_Layer() {
    LockPass_QX_Layer::open(m_sink, this);
}

void UIGame_QX_Layer::LockCannonConfirm() {
    Pop_QX_Dialog::RemovePopDialog();
    ShowLockPass_QX_Layer();
}

// Declining the pass dialog still changes the cannon: it asks for the highest multiple.
void UIGame_QX_Layer::LockCannonCancel() {
    Pop_QX_Dialog::RemovePopDialog();
    changeMulity(true);
}

void UIGame_QX_Layer::addTip(Point point, const std::string& text) {
    Game_QX_Tips::showOn(this, kTipTag, point, text);
}

// The skin

void UIGame_QX_Layer::onChangeCannon(int skin) {
    m_skin = skin;
    // Skin 0 has no entrance and counts as drawn at once. For other skins the flag is cleared, so
    // the next drawOwnCannon takes the old cannon away and plays the entrance first.
    m_cannonDrawn = skin == 0;
    QX_drawGun(ownSeat());
}

// Works in two passes for a new skin. While m_cannonDrawn is false it clears the seat's face and
// gun and schedules the entrance; the entrance then sets the flag and calls back here, and this
// time the cannon is drawn.
void UIGame_QX_Layer::drawOwnCannon() {
    if (m_layout) ui::show(m_layout, "Steps", m_cannonDrawn && hud::level() != kFixedCannonLevel);
    if (m_cannonDrawn) {
        drawFace(ownSeat(), m_skin);
        m_guns->addGun(ownSeat(), m_skin);
        return;
    }
    removeAllChildByTag(HudTag::kFirstFace + ownSeat());
    m_guns->removeGun(ownSeat());
    scheduleOnce(&UIGame_QX_Layer::UpdatePlayGunStatusAni, kEntranceDelay);
}

void UIGame_QX_Layer::UpdatePlayGunStatusAni() {
    // Barrel count and skin are read after the delay, so the entrance suits what the cannon is by
    // then. The count becomes an index from 0.
    PlayGunStatusAni(getPipeCount() - 1, m_skin);
}

void UIGame_QX_Layer::PlayGunStatusAni(int barrelIndex, int skin) {
    const auto appear = [this] {
        // The flag must be set before the call, or drawOwnCannon would clear the gun and schedule
        // the entrance once more, without end.
        m_cannonDrawn = true;
        drawOwnCannon();
    };
    if (skin <= 0 || !g_GlobalUnits.m_animationsOn) return appear();

    // Skin 3 with the third barrel (index 2) gives 24 + 2, so "chuxian26" is played. A skin past
    // the end of the table uses the barrel index alone.
    const int movement = barrelIndex + (skin < std::ssize(kEntranceBase) ? kEntranceBase[skin] : 0);
    auto* entrance = Skeleton::create(skin == 1 ? "xinbanpao1" : "lvpao", formatText("chuxian%d", movement));
    entrance->setCompletionListener([appear](Skeleton*, const std::string&) { appear(); });
    entrance->removeWhenComplete();
    gameScene()->addAt(entrance, GetBasePoint(ownSeat()) + Point{0, -20}, kEntranceZ);
}

void UIGame_QX_Layer::PlayVipFunctionAni(bool open) {
    m_fanOpen = open;
    for (const FanButton& entry : kFan) {
        Widget* button = m_layout->get<Widget>(entry.name);
        const Ease ease = open ? ease::backOut : ease::sineOut;
        button->setTouchable(open);
        // A fan reversed halfway must drop its running move, or the two would pull the button in
        // different directions.
        button->stopAllActions();
        button->runAction(act::spawn(
            {act::scaleTo(0.4f, open ? 1 : 0, ease), act::moveTo(0.4f, open ? entry.spread : Point{}, ease)}));
    }
    // Btn_AutoFire and Btn_StopFire go to the same place, so just the one that fits m_autoFire may
    // show.
    showAutoFireButton();
}

// Speed and power

void UIGame_QX_Layer::selectQuick(int speed) {
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticSpeed);
    g_GlobalUnits.m_fireSpeed = std::clamp<int>(speed, 0, CGlobalUnits::kMaxFireSpeed);
    m_menus->showSpeed(g_GlobalUnits.m_fireSpeed);
    // Auto fire that is already running is stopped and started again once the new speed is stored.
    if (!m_autoFire) return;
    m_guns->stopauto();
    m_guns->startauto();
}

void UIGame_QX_Layer::selectPower(int power) {
    if (hud::level() != kPowerLevel) return;
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticPower);
    g_GlobalUnits.m_firePower = std::clamp<int>(power, 1, CGlobalUnits::kMaxFirePower);
    // The power is stored even when there is no toggle to show it on.
    if (Node* toggle = childByTag(HudTag::kPowerToggle)) numberButton(toggle, g_GlobalUnits.m_firePower);
}

void UIGame_QX_Layer::showPowerBtn(bool open) {
    const Node* toggle = childByTag(HudTag::kPowerToggle);
    if (!toggle || hud::level() != kPowerLevel) return;
    const Point home = toggle->position();
    for (int power = 1; power <= HudTag::kPowers.count; ++power) {
        // Tags run on from the first: power 3 has first + 2. Closing finds the choices again by
        // these tags.
        const int tag = HudTag::kPowers.first + power - 1;
        if (open) {
            Menu* choice = QX_CustomButton("hud_power.png", home, tag);
            numberButton(choice, power);
            addChild(choice, 1);
            // Each choice starts on the toggle and slides right by 75 per power: with the toggle
            // at x 100, power 2 stops at 250.
            choice->runAction(act::moveTo(0.5f, home + Point{75 * power, 0}, ease::backOut));
        } else if (Node* choice = childByTag(tag)) {
            choice->runAction(act::sequence({act::moveTo(0.5f, home, ease::backIn), act::removeSelf()}));
        }
    }
    if (Node* companion = childByTag(HudTag::kPowerCompanion)) {
        companion->stopAllActions();
        companion->runAction(act::moveTo(0.5f, {open ? home.x + 430 : 0, home.y}));
    }
}

// Auto fire

void UIGame_QX_Layer::startAutoFire() {
    // Coins are checked before the VIP right, and a score equal to the smallest cannon is enough.
    // The statistic counts only a start that passed both.
    if (UserScore_QX_Helper::share()->getMeScore()->lScore < Game_QX_Helper::GetCustomMinCannon()) {
        alertMessage(FileString::getStringByID(StringId::kNotEnoughCoins));
    } else if (!VipLevel_QX_Helper::share()->CheckAutoFire()) {
        openVipDialog();
    } else {
        UpdateAutoFire(true);
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticAutoFire);
    }
}

// Switches without checking coins or VIP level; startAutoFire does that. Without a layout the
// state stays as it was.
void UIGame_QX_Layer::UpdateAutoFire(bool on) {
    if (!m_layout) return;
    m_autoFire = on;
    showAutoFireButton();
    if (on) {
        MedalLevel_QX_Helper::share()->QX_checkMedal(MedalKind::AutoFire, 1);
        m_guns->startauto();
    } else {
        m_guns->stopauto();
    }
}

void UIGame_QX_Layer::showAutoFireButton() {
    ui::show(m_layout, "Btn_AutoFire", !m_autoFire);
    ui::show(m_layout, "Btn_StopFire", m_autoFire);
}

void UIGame_QX_Layer::onAutoFire(const Notification& held) {
    m_fireHeld = held.number() != 0;
    // Letting go resumes auto fire if it is still switched on; the hold itself leaves m_autoFire
    // alone.
    if (!m_fireHeld && m_autoFire) m_guns->startauto();
}

void UIGame_QX_Layer::SetJinPao(bool frozen) {
    m_frozen = frozen;
    if (!frozen && m_autoFire) m_guns->startauto();
}

// Touches

bool UIGame_QX_Layer::touchBegan(const Touch& touch) {
    const Point point = touch.location;
    if (const Fish_QX_Sprite* fish = lockFishAt(point)) {
        m_sink->lock_QX_Fish();
        // The two numbers are kept instead of the pointer, so that restoreLock_QX_Fish and
        // StartlockAni can look the fish up anew later.
        m_lockedMainId = fish->mainId();
        m_lockedMemberIndex = fish->memberIndex();
    }
    // Hidden before the seats are tested, so a touch elsewhere closes the card and a touch on
    // another player's gun shows it again.
    ui::show(m_layout, "SeatCard", false);
    for (uint16_t seat = 0; seat < kSeatCount; ++seat) {
        if (isOwn(seat) || getState(seat) != UserState::Seated || !CheckTouchGun(seat, point)) continue;
        aimGoldenCannon(seat);
        showSeatCard(seat);
    }
    // An open fan closes on a touch anywhere; a closed one opens only on a touch on the own
    // cannon.
    if (m_fanOpen || CheckTouchGun(ownSeat(), point)) PlayVipFunctionAni(!m_fanOpen);
    m_menus->closePanels();
    return true;
}

void UIGame_QX_Layer::touchMoved(const Touch& touch) {
    lockFishAt(touch.location);
}

void UIGame_QX_Layer::touchEnded(const Touch&) {
    if (m_cannonController->checkShow()) {
        // While the unlock button exists, the multiple panel stays open and a tip appears at the
        // button instead.
        if (const Node* unlock = childByTag(HudTag::kUnlock)) {
            addTip(unlock->position(), FileString::getStringByID(StringId::kUnlockCannonTip));
        } else {
            m_cannonController->showMoreMulity(false, false);
        }
    }
    m_rewards->closePurse();
}

// The lock-on

Fish_QX_Sprite* UIGame_QX_Layer::lockFishAt(Point point) {
    if (!getSkillStatus(SkillId::LockOn)) return nullptr;
    Fish_QX_Sprite* fish = m_callback->findLock_QX_Fish(point);
    if (!fish || fish->worth() < kLeastLockWorth || fish->mainId() == FishSpace::FishKind::Lightning) return nullptr;
    lock_QX_Fish(fish);
    return fish;
}

Fish_QX_Sprite* UIGame_QX_Layer::getLock_QX_Fish_QX_Sprite() const {
    return m_lockOn ? m_lockOn->getLock_QX_Fish_QX_Sprite() : nullptr;
}

uint16_t UIGame_QX_Layer::getLockChairID() const {
    return m_lockOn ? m_lockOn->getLockChairID() : kOwnSeat;
}

void UIGame_QX_Layer::lock_QX_Fish(Fish_QX_Sprite* fish) {
    if (m_lockOn) m_lockOn->lock_QX_Fish(fish, ownSeat());
}

void UIGame_QX_Layer::lockRelease() {
    if (m_lockOn) m_lockOn->lockRelease();
}

void UIGame_QX_Layer::restoreLock_QX_Fish() {
    Fish_QX_Sprite* fish = m_callback->findLock_QX_Fish(m_lockedMainId, m_lockedMemberIndex);
    // If the fish has left the table, neither the lock nor the sink is touched.
    if (!fish) return;
    lock_QX_Fish(fish);
    m_sink->lock_QX_Fish();
}

void UIGame_QX_Layer::StartlockAni() {
    if (!m_lockOn) return;
    const Fish_QX_Sprite* fish = m_callback->findLock_QX_Fish(m_lockedMainId, m_lockedMemberIndex);
    m_lockOn->StartlockAni(fish ? fish->position() : kScreenCentre);
}

// Light chains

void UIGame_QX_Layer::dragFish(Fish_QX_Sprite* fish) {
    if (!fish) return;
    // Links whose fish is gone go first, as the distance below reads the position of each fish
    // left.
    std::erase_if(m_chainedFish, [](const ChainedFish& link) { return !link.fish; });
    auto* chain = Light_QX_Chain::create(this);
    chain->enter();
    if (m_chainedFish.empty()) {
        chain->setBindFish(fish, 1, {}, 0);
    } else {
        const auto distance = [fish](const ChainedFish& link) {
            return link.fish->position().distanceTo(fish->position());
        };
        // The new fish is not in the list yet; otherwise it would be its own nearest, at distance
        // 0.
        const Fish_QX_Sprite* nearest = std::ranges::min(m_chainedFish, {}, distance).fish;
        chain->setBindFish(fish, 1, nearest->position(), width(nearest, true) * nearest->scale());
    }
    m_chainedFish.push_back({fish, chain});
}

bool UIGame_QX_Layer::checkLightFish(const FishSpace::Fish_QX_Base* fish) const {
    // Compares both numbers rather than pointers, so another object describing the same fish
    // matches too.
    return fish && std::ranges::any_of(m_chainedFish, [fish](const ChainedFish& link) {
               return link.fish && link.fish->is(fish->mainId(), fish->memberIndex());
           });
}

void UIGame_QX_Layer::freeFish_QX_Callback(const FishSpace::Fish_QX_Base* fish) {
    // Without the null test, a null fish would equal an absent lock and call for a release.
    if (fish && fish == getLock_QX_Fish_QX_Sprite()) lockRelease();
    const auto link =
        std::ranges::find_if(m_chainedFish, [fish](const ChainedFish& held) { return held.fish.get() == fish; });
    if (link == m_chainedFish.end()) return;
    // The chain is unbound from its fish before the link that holds it is erased. It may have gone
    // already, hence the test.
    if (link->chain) link->chain->setBindFish(nullptr, 0, {}, 0);
    m_chainedFish.erase(link);
}
