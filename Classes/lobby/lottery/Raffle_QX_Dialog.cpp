/*
 * Runs the lottery wheel, whose spin only acts out a result that the server has already given.
 * requestDraw sends the stake, the reply sets m_sector and m_scoreChange, start() turns pointer
 * and wheel to that sector, and a timer calls updateStop to reveal the outcome. m_score adds up
 * the changes of the finished spins and goes out with the notification on exit. m_spinning marks
 * the time between start and stop, so that leaving early can still refresh the table.
 */
#include "lobby/lottery/Raffle_QX_Dialog.h"

#include <cmath>
#include <numbers>

#include "QX_GameView/hud/SeatPanel.h"
#include "engine/Engine.h"
#include "foundation/dialog/AutoFireHold.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/common/Draw.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

constexpr int kStatisticLotteryRoom = 302;

// The sectors run clockwise from the top, and show the four outcomes twice.
constexpr int kSectorDegrees = 45;
constexpr int kOutcomeCount = 4;
constexpr int kBorderDegrees = 4;
constexpr float kMarkerTurn = 112.5f;  // The marker is drawn pointing left.

constexpr float kTenTurns = 3600;
constexpr float kLongSpinSeconds = 7;
constexpr float kRestSeconds = 0.5f;

constexpr int kLightCount = 24;
constexpr int kLightColours = 5;
constexpr float kLightRadius = 206;
constexpr float kBlinkSeconds = 0.5f;

// Somewhere in the sector, but clear of its borders.
float drawStopAngle(int sector) {
    // Tenths of a degree from 0 to 44.9, moved by 4 degrees when near a border. In sector 2, 1.5
    // becomes 90 + 4 + 1.5 = 95.5, and 43 becomes 90 - 4 + 43 = 129.
    const float within = static_cast<float>(drawBelow(kSectorDegrees * 10)) / 10;
    const int whole = static_cast<int>(within);
    int nudge = 0;
    if (whole < kBorderDegrees) nudge = kBorderDegrees;
    if (whole > kSectorDegrees - kBorderDegrees) nudge = -kBorderDegrees;
    return static_cast<float>(sector * kSectorDegrees + nudge) + within;
}

// Turns to an absolute angle through a relative action. Dropping the full turns first looks the
// same but keeps earlier spins out of the sum: a node at 3700 becomes 100, so a target of 3650
// means 3550 degrees of turning instead of -50.
void turnTo(Node* node, float degrees, float seconds) {
    node->setRotation(std::fmod(node->rotation(), 360.0f));
    node->runAction(act::rotateBy(seconds, degrees - node->rotation(), ease::sineOut));
}

}  // namespace

void Raffle_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_RaffleDialog.json")) return;
    PanStatistics_QX_Helper::share()->comeRoom(kStatisticLotteryRoom);
    Sound_QX_Helper* sound = Sound_QX_Helper::share();
    // The table's sounds stop before the lottery's own begin; the other way round these would be
    // cut off too.
    sound->stopAllEffects();
    sound->stopBackMusic();
    sound->playEffect(SoundId::kLotteryOpen);
    sound->playBackMusic(SoundId::kMusicLottery);

    addChild(make<AutoFireHold>());
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Start", [this] { requestDraw(); });
    updateLotteryNum();
    updateBetGoldNum();
    addLights();
    showStartBtn(true);
    QX_display(true);
}

void Raffle_QX_Dialog::onExit() {
    DialogBase::onExit();
    // Left while it turned: the table shows what the server has booked.
    if (m_spinning) postNotification("UpdateServerScore", g_GlobalUnits.m_ownSeat);
    Sound_QX_Helper::share()->changeBackMusic();
    postNotification("ExitSmallGame", static_cast<int32_t>(m_score));
}

void Raffle_QX_Dialog::updateLotteryNum() {
    setText("lottery", Raffle_QX_Helper::share()->getLotteryCount());
}

void Raffle_QX_Dialog::updateBetGoldNum() {
    setText("gold", stake());
}

void Raffle_QX_Dialog::showStartBtn(bool shown) {
    // Both buttons go together, so while the wheel turns neither a second draw nor closing can be
    // tapped.
    for (const char* name : {"Btn_Start", "Btn_Close"}) show(name, shown);
    if (shown) return root()->playAnimation("showStart");
    root()->stopAnimation("showStart");
}

void Raffle_QX_Dialog::addLights() {
    for (int light = 0; light < kLightCount; ++light) {
        // The angle runs clockwise from the top, hence sine for x and cosine for y: light 0 stands
        // at (0, 206) and light 6, at 90 degrees, at (206, 0).
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(light) / kLightCount;
        widget(formatText("Image_14_%d", light))
            ->setPosition({kLightRadius * std::sin(angle), kLightRadius * std::cos(angle)});
    }
    // The timer first fires after half a second, so the first colours are set by hand.
    onTimeLight();
    schedule(&Raffle_QX_Dialog::onTimeLight, kBlinkSeconds);
}

void Raffle_QX_Dialog::onTimeLight() {
    for (int light = 0; light < kLightCount; ++light) {
        // In phase 0 light 0 shows picture 1, light 4 picture 5 and light 5 picture 1 again. Each
        // blink raises the phase by one, which moves the pattern one light back.
        setImage(formatText("Image_14_%d", light),
                 formatText("RaffleDialog_%d.png", (light + m_lightPhase) % kLightColours + 1));
    }
    m_lightPhase = (m_lightPhase + 1) % kLightColours;
}

void Raffle_QX_Dialog::requestDraw() {
    // Only checks the count and takes no ticket; start() shows the new count once the reply is in.
    if (Raffle_QX_Helper::share()->getLotteryCount() < Raffle_QX_Helper::kTicketsPerDraw) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kNotEnoughTickets));
        return;
    }
    QX_sendLobbyData(LobbyRequest::LotteryDraw, LotteryDrawRequest{stake()});
}

bool Raffle_QX_Dialog::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    if (const auto* draw = sub == LobbyReply::LotteryDraw ? data.as<LotteryDrawReply>() : nullptr) {
        // Both fields must be set before the calls below: holdShownCoins subtracts the change, and
        // start aims at the sector.
        m_sector = draw->sector;
        m_scoreChange = draw->coins;
        holdShownCoins();
        start();
    }
    return false;
}

// The server has booked the outcome with the draw, and the table's label followed it; until the wheel stops, the
// label shows the balance from before the spin, so that it gives nothing away.
void Raffle_QX_Dialog::holdShownCoins() const {
    Scene* scene = runningScene();
    SeatPanel* seat = scene ? scene->find<SeatPanel>("OwnSeat") : nullptr;
    // With 1500 booked after a win of 500 the label shows 1000; with 1300 after a loss of 200 it
    // shows 1300 + 200 = 1500.
    if (seat) seat->showCoins(UserScore_QX_Helper::share()->getMeScore()->lScore - m_scoreChange);
}

void Raffle_QX_Dialog::start() {
    m_spinning = true;
    updateLotteryNum();
    showStartBtn(false);
    setText("Label_Outcome", "好运转起来…");
    // The marker blinks without end after a spin, and a blink still running would bring it back
    // after it is hidden.
    widget("result")->stopAllActions();
    show("result", false);

    const float angle = drawStopAngle(m_sector);
    const float meeting = static_cast<float>(drawBelow(3600)) / 10;
    float pointerSeconds = kLongSpinSeconds;
    // One of the two comes to rest up to two seconds before the other, and the draw below decides
    // which. The later one always takes kLongSpinSeconds, so the timer for updateStop fits both
    // cases.
    float wheelSeconds = kLongSpinSeconds - 2 * static_cast<float>(drawFraction());
    if (drawBelow(100) >= 50) std::swap(pointerSeconds, wheelSeconds);
    turnTo(widget("ZhiZhen"), meeting + kTenTurns, pointerSeconds);
    // Pointer and wheel turn in opposite directions and end apart by the stop angle. With meeting
    // 100 and angle 95.5 the pointer rests at 100 and the wheel at 4.5, so the pointer stands 95.5
    // degrees from the wheel's own top, in sector 2.
    turnTo(widget("ZhuanPan"), meeting - angle - kTenTurns, wheelSeconds);
    scheduleOnce(&Raffle_QX_Dialog::updateStop, kLongSpinSeconds + kRestSeconds);
    playSound(SoundId::kLotterySpin);
}

void Raffle_QX_Dialog::updateStop() {
    // From here on onExit need not refresh the table, as the notification below does it.
    m_spinning = false;
    showOutcome();
    m_score += m_scoreChange;
    updateBetGoldNum();
    showStartBtn(true);

    Widget* marker = widget("result");
    // Left is 270 degrees clockwise from the top; 112.5 more makes 382.5, which is 22.5, the
    // middle of sector 0. Each further sector adds 45.
    marker->setRotation(static_cast<float>(m_sector * kSectorDegrees) + kMarkerTurn);
    marker->setShown(true);
    marker->runAction(act::forever(act::blink(kBlinkSeconds, 1)));

    flyOwnCoins(m_scoreChange);
    postNotification("UpdateServerScore", g_GlobalUnits.m_ownSeat);
    Socket_QX_Sink::updateActiveFreeFlag();
}

void Raffle_QX_Dialog::showOutcome() {
    // The second half of the wheel repeats the first: sector 6 has outcome 6 % 4 = 2.
    const auto outcome = static_cast<RaffleOutcome>(m_sector % kOutcomeCount);
    const bool lost = outcome == RaffleOutcome::LoseStake;
    playSound(lost ? SoundId::kLotteryLose : SoundId::kLotteryWin);
    playSound(lost ? SoundId::kLotteryLoseSigh : SoundId::kLotteryWinCheer);
    if (outcome != RaffleOutcome::SkillPackage) {
        // The word tells a loss from a win, so the number goes without its sign.
        return setText("Label_Outcome", formatText("%s%d金币", lost ? "失去" : "赢得", std::abs(m_scoreChange)));
    }
    setText("Label_Outcome", "获得技能礼包");
    show("Image_22");
    // The picture stays up until the animation has ended.
    root()->playAnimation("getSkill", [this] { show("Image_22", false); });
}
