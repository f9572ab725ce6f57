/*
 * Drives the arena interface by three notifications of MatchState: MatchStart opens the countdown,
 * MatchTime redraws the clock and ranking, and MatchStop settles the match. onEnter() registers
 * for them, loads the layout and then reports the own seat as ready; rivals follow through
 * comeIn(). When the countdown ends, initPlayerInfo() and QX_initRank() bring in the scores and
 * the ranking. Subclasses extend these steps and call the base version, which expects m_root to be
 * loaded.
 */
#include "QX_GameView/match/hud/ArenaHud.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/match/dialogs/MatchResult_QX_Dialog.h"
#include "QX_GameView/match/dialogs/MatchWait_QX_Dialog.h"
#include "QX_GameView/match/model/MatchState.h"
#include "engine/Engine.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/ui/TouchPriority.h"
#include "lobby/scene/GameScene.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "server/protocol/Fish_QX_Callback.h"

using namespace engine;

namespace {

constexpr int kLayoutZ = 5;
constexpr int kPlainFace = 0;
constexpr float kStayedSeconds = 120;
constexpr Color kOwnNumbers{255, 255, 0};

}  // namespace

ArenaHud::ArenaHud(GameScene* scene, MatchState* match, const Mode& mode)
    : UIGame_QX_Layer(scene), m_match(match), m_mode(mode) {}

void ArenaHud::onEnter() {
    BaseView_QX_Layer::onEnter();
    setTouchEnabled(true);
    observe("MatchTime", &ArenaHud::updateRank);
    observe("MatchStart", &ArenaHud::QX_onMatchStart);
    observe("MatchStop", &ArenaHud::onMatchStop);
    addLayout();
    addCannonHelpers();
    QX_drawGun(ownSeat());
    m_callback->QX_changeCannon(ownSeat(), startingMultiple());
    // The observers must be registered by now, because ready() posts MatchStart itself when this
    // is the last seat to fill.
    m_match->ready(ownSeat());
    openDialog<MatchWait_QX_Dialog>(MatchWait_QX_Dialog::Form::StartWait);

    reportMilestone(m_mode.satDown);
    after(kStayedSeconds, [this] { reportMilestone(m_mode.stayed); });
}

void ArenaHud::addLayout() {
    m_root = Layout::load(m_mode.layout);
    // An empty layout stands in for one that fails to load, so m_root is set in either case.
    if (!m_root) m_root = make<Layout>();
    // Newer than the cannons at the same priority, so a touch on a button fires no shot.
    auto* buttons = TouchGroup::create();
    buttons->setTouchPriority(TouchPriority::kScreen);
    buttons->addChild(m_root);
    addChild(buttons, kLayoutZ);

    ui::setImage(m_root, "room", formatText(m_mode.title, m_match->getRoom()));
    Widget* own = scorePanel(ownSeat());
    ui::setImage(own, "Ground", "MatchUIGameLayer_ScoreBGSelf.png");
    own->get("num_1")->setColor(kOwnNumbers);
}

Widget* ArenaHud::scorePanel(int seat) const {
    return m_root->get<Widget>(formatText("ScoreInfo_%d", seat));
}

Widget* ArenaHud::rankRow(size_t place) const {
    return m_root->get<Widget>(formatText("item_%zu", place + 1));
}

void ArenaHud::slideIn(Widget* widget, float distance) {
    // The resting place is read from where the widget stands now, so it must not be in the middle
    // of a slide. At x 400 with a distance of -180 it jumps to 220 and takes one second back to
    // 400.
    const Point home = widget->position();
    widget->setVisible(true);
    widget->setPositionX(home.x + distance);
    widget->runAction(act::moveTo(1, home, ease::sineOut));
}

void ArenaHud::QX_drawGun(uint16_t seat) {
    drawFace(seat, kPlainFace);
    m_guns->addGun(seat, m_mode.cannonStyle);
}

void ArenaHud::comeIn(uint16_t seat) {
    setState(seat, UserState::Seated);
    QX_drawGun(seat);
    m_guns->ChangeCannonAni(seat);
    m_guns->updateCannon();
    // Comes last, since the fourth seat's call starts the match, and by then the seat has its face
    // and cannon.
    m_match->ready(seat);
}

// A player who closed the waiting still gets the countdown, which holds the fire and, at its end, allows the pause.
void ArenaHud::QX_onMatchStart() {
    const auto waits = gameScene()->childrenOfType<MatchWait_QX_Dialog>();
    // This also holds when there is no waiting dialog at all, so the countdown opens then too.
    if (std::ranges::all_of(waits, &MatchWait_QX_Dialog::isClosing)) {
        openDialog<MatchWait_QX_Dialog>(MatchWait_QX_Dialog::Form::Countdown);
    }
    after(MatchWait_QX_Dialog::kCountdownSeconds, [this] {
        // Asked only now, at the end of the countdown: ready() posts MatchStart before start()
        // sets the flag, and the match may have stopped in the meantime.
        if (!m_match->isStart()) return;
        initPlayerInfo();
        QX_initRank();
    });
}

void ArenaHud::initPlayerInfo() {
    m_sink->QX_SendMatchStart();
    Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicMatch);
    pointAtOwnSeat();
    QX_updatePlayerInfo();
}

void ArenaHud::pointAtOwnSeat() {
    // Down and up again in 0.4 seconds, so 20 rounds keep the sign there for 8 seconds and leave
    // it where it began.
    Action* bob = act::sequence({act::moveBy(0.2f, {0, -30}), act::moveBy(0.2f, {0, 30})});
    addAt(Sprite::create("SelfSign.png"), {GetBasePoint(ownSeat()).x, offBottom(200)}, kLayoutZ)
        ->runAction(act::sequence({act::repeat(bob, 20), act::removeSelf()}));
}

void ArenaHud::QX_initRank() {
    auto* rank = m_root->get<Widget>("rank");
    slideIn(rank, rank->size().width);
    // Fills the rows at once, without waiting for the next MatchTime.
    updateRank();
}

void ArenaHud::QX_updatePlayerInfo() {
    for (int seat = 0; seat < kSeatCount; ++seat) ui::setText(scorePanel(seat), "num_1", m_match->QX_getScore(seat));
}

void ArenaHud::updateRank() {
    ui::setText(m_root, "time", hud::clockText(m_match->getTime()));
    const MatchRanking ranking = m_match->getRank();
    for (size_t place = 0; place < ranking.size(); ++place) {
        // Rows belong to places and not to seats, so the own mark moves from row to row as the
        // ranking changes.
        Widget* row = rankRow(place);
        ui::setText(row, "num", ranking[place].score);
        row->get("OwnRow")->setVisible(ranking[place].seat == ownSeat());
    }
}

// The settlement lands synced on the writer's thread, and the result, which shows the coins won, opens a frame later,
// once they are on the disk. One that cannot land shows nothing and says so; the back key still leaves the table.
void ArenaHud::onMatchStop() {
    m_guns->stopauto();
    SaveTogether settlement(true);
    m_sink->QX_SendMatchEnd();
    // The weak reference covers an interface that is gone before the landing is reported; no
    // result opens then.
    landThenShow(settlement, [hud = WeakRef<ArenaHud>(this)] {
        if (hud) openDialog<MatchResult_QX_Dialog>();
    });
}
