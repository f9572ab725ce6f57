#include "QX_GameView/water/BG_QX_Layer.h"

#include "engine/Engine.h"
#include "foundation/text/Format.h"
#include "model/common/Draw.h"

using namespace engine;

namespace {

constexpr int kWipeZOrder = 10;
constexpr int kBumpAction = 1;

constexpr int kShakePairs = 6;
constexpr int kShakeRounds = 4;
constexpr float kJoltSeconds = 0.035f;
constexpr int kJoltDistance = 15;
constexpr float kBumpScale = 0.95f;
// Seabeds reach past the screen, so that no jolt bares its edges.
constexpr float kOverscan = 1 / kBumpScale;

std::string pictureOf(int number) {
    return formatText("toll_bg_%d.png", number);
}

Point randPoint() {
    const int x = 1 - drawBelow(3);
    const int y = 1 - drawBelow(3);
    return Point(x, y) * kJoltDistance;
}

}  // namespace

void BG_QX_Layer::setNowBG(int number) {
    removeChild(m_seabed);
    m_current = number;
    m_seabed = addAt(Sprite::create(pictureOf(number)), kScreenCentre, 0, number);
    m_seabed->setScale(kOverscan);
}

// A tide is announced seconds before it comes: time enough for the worker to decode its seabed, which no table
// keeps decoded ahead, since the seabeds that wait for their tides held 6 MB or more for the table's whole life.
void BG_QX_Layer::setPrepBG(int number) {
    m_prepared = number;
    m_preparedHold = Pictures::hold({pictureOf(number)});
    m_preparedHold.hasten();
}

void BG_QX_Layer::move() {
    Pictures::preload(pictureOf(m_prepared));
    Node* wipe = ProgressTimer::create(pictureOf(m_prepared), ProgressTimer::Shape::FromRight);
    addAt(wipe, kScreenCentre, kWipeZOrder)->setScale(kOverscan);
    wipe->runAction(act::sequence(
        {act::delay(0.4f), act::progress(2, 0, 100), act::call([this] { moveFinish(); }), act::removeSelf()}));
}

void BG_QX_Layer::moveFinish() {
    m_currentHold = std::move(m_preparedHold);
    if (m_prepared != m_current) Pictures::unload(pictureOf(m_current));
    setNowBG(m_prepared);
}

void BG_QX_Layer::ShakeScreen() {
    if (!m_seabed) return;
    std::vector<Action*> jolts;
    for (int pair = 0; pair < kShakePairs; ++pair) {
        const Point offset = randPoint();
        jolts.insert(jolts.end(), {act::moveBy(kJoltSeconds, offset), act::moveBy(kJoltSeconds, -offset)});
    }
    m_seabed->stopAllActions();
    m_seabed->setPosition(kScreenCentre);
    m_seabed->runAction(
        act::sequence({act::repeat(act::sequence(jolts), kShakeRounds), act::moveTo(kJoltSeconds, kScreenCentre)}));
}

void BG_QX_Layer::fixBombDown() {
    const auto bump = [](float scale) { return act::scaleTo(0.1f, scale, ease::bounceOut); };
    stopAction(kBumpAction);
    runAction(act::sequence({act::delay(0.1f), bump(kBumpScale), bump(1), bump(kBumpScale), bump(1)}), kBumpAction);
}
