// Set-up, and the seats.
#include "QX_GameView/hud/UIGame_QX_Layer.h"

#include "QX_GameView/cannon/Cannon_QX_Controller.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/cannon/Lock_QX_Fish.h"
#include "QX_GameView/coins/Gold_QX_Superposition.h"
#include "QX_GameView/hud/BigMoments.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/HudTag.h"
#include "QX_GameView/hud/SeatPanel.h"
#include "QX_GameView/hud/StoreAhead.h"
#include "QX_GameView/hud/menus/Menu_QX_Controller.h"
#include "QX_GameView/hud/menus/SideMenus.h"
#include "QX_GameView/hud/notices/PlayerTicker.h"
#include "QX_GameView/hud/rewards/RewardDisplay.h"
#include "QX_GameView/hud/tasks/AchievementBanners.h"
#include "QX_GameView/hud/tasks/TaskDisplay.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/hub/HolidayActive_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/Trace.h"
#include "foundation/ui/TouchPriority.h"
#include "foundation/ui/WidgetTools.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/protocol/Fish_QX_Callback.h"
#include "store/orders/IDFA_QX_Helper.h"

using namespace engine;

namespace {

// Drawing order within the interface: cannon platforms lie lowest, seat panels above them, the
// layout's buttons above both, and the lock-on and level-up flashes over everything else here.
constexpr int kFaceZ = 1;
constexpr int kSeatPanelZ = 3;
constexpr int kLayoutZ = 5;
constexpr int kLockOnZ = 100;

constexpr int kLevelNumberTag = 32;
constexpr int kVipNumberTag = 33;
constexpr int kExperienceBarTag = 309;
constexpr int kExperienceMarkTag = 305;

// Skins from 6 up have a platform picture of their own; lower ones share picture 1.
constexpr int kFirstGrandSkin = 6;
constexpr float kBarrelReach = 50;  // Of a cannon's touch box, beyond its platform.

constexpr int kSatDownMilestone = 5;
constexpr int kStayedMilestone = 6;
// The room's level is added to this, so sitting down in room 3 reports milestone 23.
constexpr int kRoomMilestoneBase = 20;
constexpr float kStayedSeconds = 120;
constexpr float kActivityHubDelay = 5;
constexpr std::string_view kLayout = "Tidelorn_UIGameLayer.json";

// The old number goes first, found by its tag, so a redraw replaces the label instead of stacking
// a second one over it.
void drawNumber(Node* parent, int number, Point position, int tag) {
    parent->removeChildByTag(tag);
    parent->addAt(Layout::styled<DigitLabel>("digits.gold"), position, kLayoutZ, tag)->setNumber(number);
}

}  // namespace

UIGame_QX_Layer* UIGame_QX_Layer::current() {
    if (!runningScene()) return nullptr;
    const std::vector<UIGame_QX_Layer*> found = runningScene()->childrenOfType<UIGame_QX_Layer>();
    // With several interfaces on the scene the first one found wins; a caller must expect null
    // before the table is built and after it has gone.
    return found.empty() ? nullptr : found.front();
}

// Skin 0 starts as already drawn, while a higher one still has its entrance to play.
UIGame_QX_Layer::UIGame_QX_Layer(GameScene* scene)
    : BaseView_QX_Layer(scene), m_skin(VipLevel_QX_Helper::share()->GetInitCannonLevel()), m_cannonDrawn(m_skin == 0) {}

UIGame_QX_Layer::~UIGame_QX_Layer() {
    Gold_QX_Superposition::releaseAll();
}

void UIGame_QX_Layer::initInterface(Fish_QX_Callback* callback, Socket_QX_Sink* sink, Gun_QX_Layer* guns,
                                    Submarine_QX_Layer* submarines) {
    // The pointers are only kept, not owned. DrawUILayer() uses the guns without a test, which is
    // why this has to come before the layer enters. The guns get a pointer back to the interface
    // here as well.
    m_callback = callback;
    m_sink = sink;
    m_guns = guns;
    m_submarines = submarines;
    guns->setUIGame_QX_Layer(this);
}

uint16_t UIGame_QX_Layer::ownSeat() {
    // Read afresh at each call, so nothing here holds on to an old seat number.
    return g_GlobalUnits.m_ownSeat;
}

// The own seat panel comes before the layout and so stands even if the layout fails to load; in
// that case everything after it is left out: cannon, lock-on, observers, speed and greeting.
void UIGame_QX_Layer::onEnter() {
    BaseView_QX_Layer::onEnter();
    setTouchEnabled(true);
    VipLevel_QX_Helper::share()->SetPopDialog(false);
    drawScore(ownSeat());
    if (!DrawUILayer()) return;
    QX_drawGun(ownSeat());
    addCannonHelpers();
    PlayVipFunctionAni(true);
    observeEvents();
    // Speeds count from 0 and rooms from 1, so room 1 starts at speed 0 and room 3 at speed 2.
    // Outside a room it is speed 1.
    selectQuick(hud::inRoom() ? hud::level() - 1 : 1);
    greetPlayer();
}

void UIGame_QX_Layer::onEnterTransitionDidFinish() {
    postNotification("ShowGunShadow", Gun_QX_Layer::GetSelfBasePoint());
    BaseView_QX_Layer::onEnterTransitionDidFinish();
}

void UIGame_QX_Layer::lookUpAhead() {
    Layout::lookUpAhead(kLayout);
    SeatPanel::lookUpAhead();
}

// Returns false, with the layer's touches switched off, when the layout cannot be loaded. The
// menus, tasks and rewards are made only after that test, so QX_callbackBt() can test m_layout
// alone to know that they exist too.
bool UIGame_QX_Layer::DrawUILayer() {
    m_layout = Layout::load(kLayout);
    if (!m_layout) {
        setTouchEnabled(false);
        return false;
    }
    // Newer than this layer and the cannons at the same priority, so a touch on a button fires no shot.
    auto* buttons = TouchGroup::create();
    buttons->setTouchPriority(TouchPriority::kScreen);
    buttons->addChild(m_layout);
    addChild(buttons, kLayoutZ);
    // One walk wires every button of the layout to the dispatcher. The tag is copied as the button
    // is wired, so changing a button's tag later does not change what its tap does.
    m_layout->walk([this](Node* node) {
        if (auto* button = dynamic_cast<Button*>(node))
            ui::onTap(button, [this, tag = node->tag()] { QX_callbackBt(tag); });
    });
    // The layout is drawn for no particular seat: the group around the own cannon moves to that
    // seat's base point, and the relief coins follow it sideways only, keeping their height.
    m_layout->get("AtOwnCannon")->setPosition(GetBasePoint(ownSeat()));
    m_layout->get("Relief")->setPositionX(GetBasePoint(ownSeat()).x);

    m_menus = addAt(make<SideMenus>(m_layout), {});
    m_tasks = addAt(make<TaskDisplay>(m_layout), {});
    m_rewards = addAt(make<RewardDisplay>(m_layout), {});
    addChild(make<BigMoments>());
    addChild(make<StoreAhead>());
    addChild(make<AchievementBanners>(this, m_layout), kLayoutZ);
    addChild(make<PlayerTicker>(m_layout->get<Widget>("PlayNotice")));
    addSkillButtons();
    m_guns->updateCannon();
    return true;
}

// Kept apart from the layout's set-up, since it needs only the guns: a derived interface with its
// own onEnter() can call it without a layout.
void UIGame_QX_Layer::addCannonHelpers() {
    m_lockOn = Lock_QX_Fish::create(this);
    m_lockOn->enter();
    m_lockOn->setGun_QX_Layer(m_guns);
    m_lockOn->setZOrder(kLockOnZ);
    m_cannonController = std::make_unique<Cannon_QX_Controller>(this);
}

void UIGame_QX_Layer::observeEvents() {
    observe("PayAddScore", [this] { updateVip(ownSeat()); });
    observe("onMedalLevelUp", [this] { updateMedal(ownSeat()); });
    // While an R-score prize is on its way to the seat, the seat counts up when it lands.
    observe("onChangeRCount", [this] {
        // The panel is looked up as the event arrives rather than captured, because drawScore()
        // may have replaced it since.
        SeatPanel* panel = seatPanel(ownSeat());
        if (panel && m_rScorePrizesFlying == 0) panel->updateRScore();
    });
    observe("UpdateServerScore", &UIGame_QX_Layer::onUpdateServerScore);
    observe("QX_ChangeCannon", [this](const Notification& skin) { onChangeCannon(skin.number()); });
    observe("AutoFire", &UIGame_QX_Layer::onAutoFire);
    observe("ExitGameConfirm", &UIGame_QX_Layer::onExitGameConfirm);
}

void UIGame_QX_Layer::greetPlayer() {
    reportTruePlay(kSatDownMilestone);
    if (hud::inRoom()) reportTruePlay(kRoomMilestoneBase + hud::level());
    after(kStayedSeconds, [] { reportTruePlay(kStayedMilestone); });

    DailyLand_QX_Helper* daily = DailyLand_QX_Helper::share();
    if (daily->GetFirstJoinGame()) daily->SetFirstJoinGame(false);
    if (hud::inRoom() && HolidayActive_QX_Helper::share()->GetActive_BtnPos(0) != kNoActivity) {
        // The hub opens 5 seconds after entry. Counted from entry, the preparations below fall at
        // 2.5, 3.125, 3.75 and 4.375 seconds, and what is left of the decoded pictures is dropped
        // at 6. They are fractions of the delay, so they keep their order if it changes.
        scheduleOnce(&UIGame_QX_Layer::ShowDailyLand_QX_Layer, kActivityHubDelay);
        // Halfway there and later, in frames of the table alone, rather than in the frame that opens them.
        after(kActivityHubDelay / 2, [] { HolidayActive_QX_Layer::digestAhead(); });
        after(kActivityHubDelay * 5 / 8, [] { HolidayActive_QX_Layer::lookUpAhead(); });
        after(kActivityHubDelay * 3 / 4, [this] {
            HolidayActive_QX_Layer::lookUpPageAhead();
            HolidayActive_QX_Layer::decodeAhead(m_activitiesAhead);
        });
        // Goes into the same holder as the hub's own pictures, so that one forget() lets go of
        // both.
        after(kActivityHubDelay * 7 / 8, [this] { HolidayActive_QX_Layer::decodePageAhead(m_activitiesAhead); });
        // A second after they open, what they drew is loaded: the rest (their buttons' grey looks, which the open hub
        // asks for itself) would wait decoded for as long as the table stands.
        after(kActivityHubDelay + 1, [this] { m_activitiesAhead.forget(); });
        trace("activities due");
    }
}

// The helper decides whether the milestone is due, and nothing is sent otherwise. It is static, so
// the two-minute timer can call it without holding the layer.
void UIGame_QX_Layer::reportTruePlay(int milestone) {
    if (DailyLand_QX_Helper::share()->QX_CheckSendTruePlayTime(milestone)) {
        IDFA_QX_Helper::share()->QX_statisticTruePlay(milestone);
    }
}

// Seats

SeatPanel* UIGame_QX_Layer::seatPanel(uint16_t seat) const {
    // Null stands both for an empty seat and for a number that is no seat, so callers need a
    // single test.
    return seat < kSeatCount ? m_seatPanels[seat] : nullptr;
}

void UIGame_QX_Layer::drawScore(uint16_t seat) {
    if (seat >= kSeatCount) return;
    // Removing the earlier panel first makes a repeated call a redraw, with one panel to a seat.
    removeChild(m_seatPanels[seat]);
    m_seatPanels[seat] = make<SeatPanel>(seat, isOwn(seat));
    addChild(m_seatPanels[seat], kSeatPanelZ);
}

void UIGame_QX_Layer::removeScore(uint16_t seat) {
    if (seat >= kSeatCount) return;
    // The pointer is cleared together with the child, so a later updateVip() or score event finds
    // null rather than a removed panel. The cannon's platform goes too.
    removeChild(std::exchange(m_seatPanels[seat], nullptr));
    removeAllChildByTag(HudTag::kFirstFace + seat);
}

void UIGame_QX_Layer::updateVip(uint16_t seat) {
    if (SeatPanel* panel = seatPanel(seat)) panel->updateVip();
}

void UIGame_QX_Layer::updateMedal(uint16_t seat) {
    if (SeatPanel* panel = seatPanel(seat)) panel->updateMedal();
}

void UIGame_QX_Layer::onUpdateServerScore(const Notification& changed) {
    const auto seat = changed.number<uint16_t>();
    SeatPanel* panel = seatPanel(seat);
    if (!panel) return;
    UserScore_QX_Helper* scores = UserScore_QX_Helper::share();
    // The helper's total is shown, not a difference, so the panel is right again after any single
    // event, whatever it showed before.
    panel->showCoins((isOwn(seat) ? scores->getMeScore() : scores->getOtherUserScore(seat))->lScore);
}

void UIGame_QX_Layer::comeIn(uint16_t seat) {
    if (seat >= kSeatCount) return;
    setState(seat, UserState::Seated);
    HOF_QX_Helper::share()->setAIRandInfo(seat);
    const UserGameInfo* record = seatRecord(seat);
    // The skin is picked at random to suit the VIP level that the player's payments give; a seat
    // without a record counts as having paid nothing.
    const int skin = VipLevel_QX_Helper::GetRandCannon(VipLevel_QX_Helper::getVipLevel(record ? record->payMoney : 0));
    // Stored before QX_drawGun(), which reads the skin back from the helper to choose the
    // platform.
    VipLevel_QX_Helper::share()->SetCurrenCannonLevel(seat, skin);
    m_guns->addGun(seat, skin);
    drawScore(seat);
    QX_drawGun(seat);
    m_guns->updateCannon();
    m_guns->ChangeCannonAni(seat);
}

void UIGame_QX_Layer::exitGame(uint16_t seat) {
    if (seat >= kSeatCount) return;
    // The seat is marked empty and its gun and panel are taken down before the callback hears of
    // it, so code that it runs already finds this interface without the player.
    setState(seat, UserState::Empty);
    m_guns->removeGun(seat);
    removeScore(seat);
    m_guns->updateCannon();
    m_callback->QX_playerExit(seat);
    m_guns->ChangeCannonAni(seat);
    m_guns->SetPlayerJinPao(seat, false);
}

Point UIGame_QX_Layer::GetBasePoint(uint16_t seat) {
    return Gun_QX_Layer::GetBasePoint(seat == kOwnSeat ? ownSeat() : seat);
}

Point UIGame_QX_Layer::inFrontOf(uint16_t seat, float distance) {
    // For a cannon at the bottom the distance is added to y, for one at the top it is taken off:
    // 150 in front of a top seat is 150 lower.
    return GetBasePoint(seat) + Point{0, Gun_QX_Layer::isTopChair(seat) ? -distance : distance};
}

void UIGame_QX_Layer::QX_drawGun(uint16_t seat) {
    if (seat >= kSeatCount) return;
    if (isOwn(seat)) {
        drawOwnCannon();
    } else {
        // Another player's seat gets only the platform here; its gun is added by comeIn() through
        // the gun layer.
        drawFace(seat, VipLevel_QX_Helper::share()->GetCurrenCannonLevel(seat));
    }
}

void UIGame_QX_Layer::drawFace(uint16_t seat, int skin) {
    // Skin 7 draws picture 7 at 20 in front of the base point; skin 3 draws picture 1 at 11.
    const bool grand = skin >= kFirstGrandSkin;
    removeAllChildByTag(HudTag::kFirstFace + seat);
    auto* face = Sprite::create(formatText("Img_GameView_GunFaceBg%d.png", grand ? skin : 1));
    face->setFlipY(Gun_QX_Layer::isTopChair(seat));
    face->setName(isOwn(seat) ? "OwnCannon" : formatText("Cannon_%d", seat));
    // The tag is what CheckTouchGun() and removeScore() find the platform by, so the three must
    // keep the same sum.
    addAt(face, inFrontOf(seat, grand ? 20 : 11), kFaceZ, HudTag::kFirstFace + seat);
}

bool UIGame_QX_Layer::CheckTouchGun(uint16_t seat, Point point) const {
    const Node* face = seat < kSeatCount ? childByTag(HudTag::kFirstFace + seat) : nullptr;
    if (!face) return false;
    // The box is stretched by 50 towards the middle of the table to take in the barrel. One from y
    // 100 to 180 becomes 100 to 230 at the bottom; at the top its origin moves down as well,
    // giving 50 to 180.
    Rect box = face->boundingBox();
    box.height += kBarrelReach;
    if (Gun_QX_Layer::isTopChair(seat)) box.y -= kBarrelReach;
    // Edges are cut to whole numbers and do not count as inside: with a left edge of 100.7, a
    // point at x 100 misses and one at 100.5 hits.
    return point.x > std::trunc(box.x) && point.x < std::trunc(box.right()) && point.y > std::trunc(box.y) &&
           point.y < std::trunc(box.top());
}

void UIGame_QX_Layer::showSeatCard(uint16_t seat) {
    const sHOF_AI_NameInfo player = HOF_QX_Helper::share()->getAIRandInfo(seat);
    // There is one card for all seats, so showing it for another player moves and refills it. It
    // belongs to the layout, which must be loaded.
    Widget* card = m_layout->get<Widget>("SeatCard");
    card->setPosition(inFrontOf(seat, 150));
    card->setShown(true);
    ui::setImage(card, "Flag", formatText("Icon_HOFDialog_%d.png", player.iCountryId));
    ui::setText(card, "Name", player.sName);
    ui::setText(card, "Country", player.sCountry);
}

// The player's level

void UIGame_QX_Layer::drawLevel() {
    drawNumber(this, getLevel(), {offLeft(53), offTop(-52)}, kLevelNumberTag);
}

void UIGame_QX_Layer::DrawVipLevel() {
    drawNumber(this, GetVipLevel(), {offLeft(138), offTop(-40)}, kVipNumberTag);
}

void UIGame_QX_Layer::LevelUpFinish(int place) {
    const Node* number = childByTag(kLevelNumberTag);
    const Node* bar = childByTag(kExperienceBarTag);
    if (place == kAtLevelNumber && number) {
        // The old number stays until the flash ends; only then is the flag lowered and the new
        // level drawn. Just its position is used now, so replacing the label later does no harm.
        flashLevelUp(number->position(), 0, [this] {
            m_bLevelup = false;
            // Replaces the label that the flash was placed over.
            drawLevel();
        });
    } else if (place == kAtExperienceBar && bar && bar->childByTag(kExperienceMarkTag)) {
        flashLevelUp(bar->childByTag(kExperienceMarkTag)->worldPosition(), 0);
    } else if (place == kAtFirstSeat) {
        // The first seat needs no child of this layer, since its place is worked out from the
        // panel's centre.
        flashLevelUp(SeatPanel::centreOf(0) + Point{-83, 0}, 0);
    }
}

void UIGame_QX_Layer::flashLevelUp(Point point, float delay, std::function<void()> onEnd) {
    // The sprite starts without a picture and gets its frames from the animation. onEnd runs
    // before the sprite removes itself, while the flash is still a child of this layer.
    addAt(Sprite::create(), point, kLockOnZ)
        ->runAction(act::sequence({act::delay(delay), act::animate("LevelUpFlash"),
                                   onEnd ? act::call(std::move(onEnd)) : nullptr, act::removeSelf()}));
}

void UIGame_QX_Layer::setBottom(Sprite* sprite, int offset, bool centre) {
    // Without centre the sprite keeps its x, and only its height above the bottom edge is set.
    if (centre) sprite->setPositionX(offCenterX(0));
    sprite->setPositionY(offBottom(height(sprite, true) + static_cast<float>(offset)));
}
