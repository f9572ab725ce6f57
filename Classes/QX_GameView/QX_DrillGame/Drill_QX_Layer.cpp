/*
 * Draws the board and turns a tap into a chain of timed steps. resetInterface builds everything
 * and opens the select dialog; the DrillStart reply then leads to startGame, which allows taps.
 * walkTo fills m_path, and takeStep works it off cell by cell, updating m_field at once while the
 * animations follow. Finds go through Drill_QX_Helper, which holds the totals that the bag shows.
 * When the digs run out, subHp opens the result dialog, whose notification leads back to
 * resetInterface.
 */
#include "QX_GameView/QX_DrillGame/Drill_QX_Layer.h"

#include "QX_GameView/QX_DrillGame/DrillResult_QX_Dialog.h"
#include "QX_GameView/QX_DrillGame/DrillSelect_QX_Dialog.h"
#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;
using FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr char kSkeleton[] = "qiehuandangtou";
// How a movement's name ends for each drill type.
constexpr std::array kDrillFinish{"_tongse", "_yinbaise", "_jinse", ""};

constexpr Point kBoardOrigin{-1136, -1280};
constexpr int kOverlayZOrder = 10;
constexpr int kDrillZOrder = 20;
constexpr int kMarkerZOrder = 30;
constexpr int kDrillTag = 100;
constexpr float kDrillScale = 0.8f;

// Shown between games; startGame puts in the figures from the reply.
constexpr int kIdleDigs = 10;
constexpr int kIdleTime = 120;
constexpr int kThousand = 1000;

// A step into earth takes 0.5 + 0.3 = 0.8 seconds, one into a dug cell only 0.3.
constexpr float kBoreSeconds = 0.5f;
constexpr float kStepSeconds = 0.3f;
constexpr float kTipSeconds = 2;

std::string markerName(DrillPoint cell) {
    return formatText("Score_%d_%d", cell.x, cell.y);
}

Skeleton* briefly(std::string_view movement, float seconds) {
    Skeleton* effect = Skeleton::create(kSkeleton, movement);
    // The clock ends the effect, whatever the length of its movement.
    effect->runAction(act::sequence({act::delay(seconds), act::removeSelf()}));
    return effect;
}

}  // namespace

void Drill_QX_Layer::onEnter() {
    Sound_QX_Helper::share()->stopAllEffects();
    Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicDig);
    postNotification("AutoFire", 1);
    // Posted by the result dialog shortly after its coins have flown.
    observe("ResetInterface", &Drill_QX_Layer::resetInterface);
    DialogBase::onEnter();
    resetInterface();
}

void Drill_QX_Layer::onExit() {
    Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicLobby);
    DialogBase::onExit();
    postNotification("AutoFire", 0);
}

bool Drill_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* start = sub == LobbyReply::DrillStart ? data.as<DrillStartReply>() : nullptr;
    // isRunning() is inherited and is not m_running, the flag that startGame sets.
    if (start && isRunning()) startGame(*start);
    return false;
}

// The board

void Drill_QX_Layer::resetInterface() {
    removeChild(getTouchGroup());
    // A new field scatters new markers, so this has to come before layEarth draws them.
    m_field = {};
    m_digsLeft = kIdleDigs;
    m_time = kIdleTime;
    m_running = m_ready = false;

    m_overlay = Layout::load("Tidelorn_DrillUILayer.json");
    if (!m_overlay) return removeFromParent();
    if (!QX_setJsonFile("Tidelorn_DrillLayer.json")) return;
    getTouchGroup()->setPosition({});
    getTouchGroup()->addChild(m_overlay, kOverlayZOrder);
    root()->setPosition(kBoardOrigin);
    root()->setTouchListener([this](Widget* board, TouchPhase phase) {
        // Acts on release, but at the place where the touch began.
        if (phase == TouchPhase::Ended) walkTo(board->touch().start);
    });
    layEarth();
    bindOverlay();
    QX_updateUI();
    openDialogIn<DrillSelect_QX_Dialog>(this);
}

void Drill_QX_Layer::layEarth() {
    for (int x = 0; x < DrillField::kColumns; ++x) {
        for (int y = 0; y < DrillField::kRows; ++y) {
            const Point centre = DrillField::getPoint({x, y});
            // Every second cell gets a tile, as on a chessboard.
            if ((x + y) % 2 == 1) root()->addAt(Sprite::create("DrillLayer_gezi.png"), centre);
            if (!m_field.hasMarker({x, y})) continue;
            root()->addAt(Sprite::create("DrillLayer_score.png"), centre, kMarkerZOrder)->setName(markerName({x, y}));
        }
    }
}

void Drill_QX_Layer::bindOverlay() {
    // A slot is the reward's kind less one: coins go to bag_0, the doubling to bag_7.
    for (int slot = 0; slot < Drill_QX_Helper::kRewardKinds; ++slot) {
        ui::onTap(m_overlay, formatText("bag_%d", slot), [this, slot] { showTip(slot); });
    }
    auto* score = m_overlay->get<DigitLabel>("num_score");
    score->setNumber(Fishes_QX_ManageServer::getRealScore());
    GameScoreProxy::share()->addLabelAtlas(emType::Coins, score, 1);
}

void Drill_QX_Layer::showTip(int slot) {
    Node* tip = m_overlay->get("tip");
    // The pending hide of an earlier tap would otherwise cut short a tip opened just now.
    tip->stopAllActions();
    tip->setVisible(!tip->isVisible());
    const float slotX = m_overlay->get(formatText("bag_%d", slot))->worldPosition().x;
    // Keeps the right edge on the screen: the middle of a tip 300 wide stays at least 150 away
    // from it.
    tip->setPositionX(std::min(slotX, kDesignSize.width - tip->size().width / 2));
    ui::setText(tip, "LabelHelp", FileString::getStringByID(StringId::kDigTipCoins + slot));
    tip->runAction(act::sequence({act::delay(kTipSeconds), act::hide()}));
}

void Drill_QX_Layer::QX_updateUI() {
    ui::setText(m_overlay, "num_hp", m_digsLeft);
    ui::setText(m_overlay, "num_time", m_time);
    ui::show(m_overlay, "hint", m_running && m_field.position() == DrillField::kStart);
}

void Drill_QX_Layer::updateBag() {
    for (const DrillRewardInfo& won : Drill_QX_Helper::share()->getAllReward()) {
        // Thousands are rounded down, so 12700 coins read as 12. Kinds not won yet are not in the
        // list, and their labels are left as they are.
        const bool inThousands = won.type == kDrillRewardCoins && won.value >= kThousand;
        ui::setText(m_overlay, formatText("bag_num_%d", won.type - 1),
                    inThousands ? formatText("%d千", won.value / kThousand) : std::to_string(won.value));
    }
}

// A game

void Drill_QX_Layer::startGame(const DrillStartReply& start) {
    m_digsLeft = start.digs;
    m_time = start.seconds;
    m_running = m_ready = true;
    GameScoreProxy::share()->updateScore(emType::Coins, Fishes_QX_ManageServer::getRealScore());
    m_drill =
        root()->addAt(Skeleton::create(kSkeleton), DrillField::getPoint(m_field.position()), kDrillZOrder, kDrillTag);
    // Only the signs of the way matter for the pose, so a length of 1 will do. The model must
    // already know the drill type, which picks the movement.
    drillMove({0, -1}, false);
    QX_updateUI();
}

void Drill_QX_Layer::walkTo(Point touch) {
    const auto target = DrillField::getDrillPoint(root()->toLocal(touch));
    if (!m_running || !m_ready || !target) return;
    // The chooser takes no touches while it shrinks away: the second tap of a double tap on its start is not a dig.
    if (!childrenOfType<DrillSelect_QX_Dialog>().empty()) return;
    // A tap on the drill's own cell gives an empty path, and takeStep then ends at once.
    const std::vector<DrillPoint> path = m_field.checkDirection(*target, m_digsLeft);
    m_path.assign(path.begin(), path.end());
    takeStep();
}

// Takes one cell off m_path and is called again when the drill's move ends, until the path is
// empty. Meanwhile m_ready is false and walkTo drops taps.
void Drill_QX_Layer::takeStep() {
    m_ready = m_path.empty();
    if (m_ready) return drillMove(m_lastWay, false);
    const DrillPoint next = m_path.front();
    m_path.pop_front();

    const Point way = DrillField::getPoint(next) - DrillField::getPoint(m_field.position());
    // The way, this flag, the marker and the scrolling are all read before stepTo, which changes
    // what they depend on.
    const bool digs = !m_field.isDug(next);
    const float pause = digs ? kBoreSeconds : 0;
    drillMove(way, true);
    if (digs) playDetritus(next);
    // Moves the board the opposite way with the same pause and duration, so the drill seems to
    // stand still.
    if (m_field.scrollsWithStep(next))
        root()->runAction(act::sequence({act::delay(pause), act::moveBy(kStepSeconds, -way)}));
    m_field.stepTo(next);
    // The dig is counted before the next step. After the last dig the path is empty as well, since
    // checkDirection ends there, and m_running keeps further taps out.
    m_drill->runAction(act::sequence({act::delay(pause), act::moveBy(kStepSeconds, way), act::call([this, digs] {
                                          if (digs) subHp();
                                          takeStep();
                                      })}));
}

// The drill is drawn boring down or to the right, and mirrored for the other ways.
void Drill_QX_Layer::drillMove(Point way, bool moving) {
    m_lastWay = way;
    const std::string movement = std::string(way.x == 0 ? "shuzhezou" : "hengzhezou") + (moving ? "" : "_jingzhi") +
                                 kDrillFinish[Drill_QX_Helper::share()->getDrillType()];
    // Leaves the loop alone while the drill keeps its direction from cell to cell.
    if (m_drill->movement() != movement) m_drill->play(movement, Skeleton::Repeat::Loop);
    m_drill->setScaleXY(way.x < 0 ? -kDrillScale : kDrillScale, way.y > 0 ? -kDrillScale : kDrillScale);
}

void Drill_QX_Layer::playDetritus(DrillPoint cell) {
    const Point centre = DrillField::getPoint(cell);
    playSound(SoundId::kDig);
    root()->addAt(briefly("shikuaibao", 0.7f), centre, kDrillZOrder)->setSpeed(2.2f);
    Sprite* hole = root()->addAt(Sprite::create("DrillLayer_1.png"), centre);
    hole->setOpacity(0);
    // The find is settled after 0.3 seconds, ahead of the 0.8 that the step takes, so the last one
    // is already collected when subHp opens the result dialog.
    hole->runAction(
        act::sequence({act::delay(0.3f), act::call([this, cell] { detritusFinish(cell); }), act::fadeIn(0.4f)}));
    if (m_field.hasMarker(cell)) collectMarker(cell);
}

void Drill_QX_Layer::collectMarker(DrillPoint cell) {
    playSound(SoundId::kDigCoins);
    // Does not pass through getReward, so marker coins use up none of the budget.
    Drill_QX_Helper::share()->addReward({kDrillRewardCoins, DrillField::kMarkerCoins});
    updateBag();
    root()
        ->get(markerName(cell))
        ->runAction(act::sequence(
            {act::moveBy(0.7f, {0, DrillField::kCellSize}, ease::backOut), act::fadeOut(0.4f), act::removeSelf()}));
}

void Drill_QX_Layer::detritusFinish(DrillPoint cell) {
    const DrillRewardInfo find = Drill_QX_Helper::share()->getReward(cell.x, cell.y);
    if (find.type == kDrillRewardNothing || find.value <= 0) return;
    playSound(SoundId::kDigReward);
    // Collected before the icon sets off; its flight of about a second only delays the number in
    // the bag.
    Drill_QX_Helper::share()->addReward(find);

    const Point place = root()->toWorld(DrillField::getPoint(cell));
    const Point slot = m_overlay->get(formatText("bag_%d", find.type - 1))->worldPosition();
    m_overlay->addAt(briefly("xingxingliz", 1), place, kDrillZOrder);
    // Lies on the overlay, so a board that scrolls during the flight does not carry the icon
    // along.
    Sprite* icon =
        m_overlay->addAt(Sprite::create(formatText("DrillUILayer_Reward%d.png", find.type - 1)), place, kMarkerZOrder);
    icon->setScale(0.5f);
    Action* flight =
        act::spawn({act::moveTo(0.6f, slot), act::sequence({act::scaleTo(0.2f, 0.8f), act::scaleTo(0.4f, 0.4f)})});
    icon->runAction(act::sequence({act::scaleTo(0.2f, 1.6f), act::scaleTo(0.2f, 0.6f), flight,
                                   act::call([this] { updateBag(); }), act::removeSelf()}));
}

void Drill_QX_Layer::subHp() {
    // With one dig left this gives 0 and false, and the label shows the 0 before the dialog opens.
    m_running = --m_digsLeft > 0;
    QX_updateUI();
    if (m_running) return;
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::Dig);
    openDialogIn<DrillResult_QX_Dialog>(this);
}
