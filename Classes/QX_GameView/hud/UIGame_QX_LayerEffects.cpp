// What a catch looks like: score numbers, coin columns, the big-catch plate and flying prizes.
#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/base/Number_QX_Helper.h"
#include "QX_GameView/coins/Gold_QX_Superposition.h"
#include "QX_GameView/hud/BigMoments.h"
#include "QX_GameView/hud/SeatPanel.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/notices/WinNumber.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/Format.h"
#include "lobby/effects/Good_QX_Effect.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/protocol/Fish_QX_Callback.h"
#include "server/protocol/GameRecords.h"
#include "server/sim/FishKind.h"
#include "server/sim/RandInt.h"

using namespace engine;

namespace {

constexpr int kPlateZ = 2;
constexpr int kColumnZ = 3;  // Over the big catch's plate as it comes up, until the columns in its way have gone.
constexpr int kScoreZ = 10;
constexpr float kScoreRise = 50;  // A catch's number, as it fades.
constexpr int kPrizeZ = 12;
constexpr int kMiddlePrizeDepth = 50;  // On the table's scene, above its flying coins.
constexpr int kCatchFigureDepth = 49;

// Plus the seat: a new big catch replaces the seat's last one of the same size.
constexpr int kLargeCatchTag = 474;
constexpr int kSmallCatchTag = 478;
constexpr int kSeaScoreTag = 494;

constexpr int kLargeCatchWorth = 100;
constexpr float kPlateDistance = 150;
constexpr float kPlateFadeSeconds = 0.2f;
constexpr Point kColumnFoot{470, 91};  // From the middle of the bottom edge.
constexpr float kColumnSeconds = 3;
constexpr float kColumnRetrySeconds = 0.5f;
constexpr float kPlateScale = 0.8f;  // Once it has come up.
constexpr size_t kMostWaitingColumns = 12;
constexpr float kPrizePopSeconds = 0.2f;
constexpr float kPrizeShowSeconds = 2;  // Before it flies to the seat.
constexpr float kPrizeFlightSeconds = 2;
constexpr float kPrizeGiveWaySeconds = 0.4f;

// By DropPrize.
constexpr std::array kPrizeIcons{"icon_ticket.png", "icon_ticket_treasure.png", "icon_ticket_phone.png"};

const char* scoreStrip(bool own, bool doubled) {
    if (!own) return "ScoreNumOther.png";
    return doubled ? "ScoreNumDouble.png" : "ScoreNumNormal.png";
}

float plateGrowSeconds(bool small, bool special) {
    return small && special ? 0.5f : 0.35f;
}

float plateSeconds(bool small, bool special) {
    return plateGrowSeconds(small, special) + (small ? 2 : 4) + kPlateFadeSeconds;
}

Sprite* makeCatchPlate(bool small, bool special) {
    const bool ring = small && special;
    // It has its size from the start, for what keeps clear of it.
    auto* plate = Sprite::create(ring ? "circle_ring.png" : small ? "color_plate_0.png" : "blasting_0.png");
    plate->setName("CatchPlate");
    plate->setScale(2.5f);
    plate->runAction(
        act::forever(ring ? act::rotateBy(1, 720) : act::animate(small ? "color_plate_anim" : "blasting_anim")));
    plate->runAction(
        act::sequence({act::scaleTo(plateGrowSeconds(small, special), kPlateScale),
                       act::delay(plateSeconds(small, special) - plateGrowSeconds(small, special) - kPlateFadeSeconds),
                       act::fadeOut(kPlateFadeSeconds), act::removeSelf()}));
    if (!small) plate->runAction(act::blink(5, 10));
    return plate;
}

}  // namespace

void UIGame_QX_Layer::addScore(uint16_t seat, int64_t delta) {
    if (delta != 0 && (isOwn(seat) || seat == kOwnSeat)) GameScoreProxy::share()->addScore(emType::Coins, delta);
}

void UIGame_QX_Layer::addScoreNum(uint16_t seat, Point point, int worth, bool doubled, int64_t value) {
    DigitLabel* number = Number_QX_Helper::createFishScore(std::to_string(value), worth, doubled);
    if (!isOwn(seat)) {
        const float scale = number->scale();
        number = Number_QX_Helper::createNumberLabel(value, scoreStrip(false, doubled));
        number->setScale(scale);
    }
    const float scale = number->scale();
    number->setName("CatchFigure");
    // Over the coins that fly from the fish, which would hide it.
    Node* layer = parent() ? parent() : this;
    layer->addAt(number, placeCatchFigure(number, point), parent() ? kCatchFigureDepth : kScoreZ)
        ->runAction(
            act::sequence({act::scaleTo(0.2f, scale * 1.5f), act::scaleTo(0.2f, scale),
                           act::spawn({act::moveBy(0.5f, {0, kScoreRise}), act::fadeOut(0.5f)}), act::removeSelf()}));
}

// A column that would stand under a panel or a plate waits, with those after it, until the row has moved on; the
// first of a row steps in from its place until it is clear.
void UIGame_QX_Layer::addGold_QX_Superposition(uint16_t seat, int coins, int value, float dx, float dy) {
    // A burst of catches that outruns the row shows only its latest columns.
    if (m_waitingColumns.size() == kMostWaitingColumns) m_waitingColumns.pop_front();
    m_waitingColumns.push_back({seat, coins, value, {dx, dy}});
    if (!m_columnsStepping) placeWaitingColumns();
}

void UIGame_QX_Layer::placeWaitingColumns() {
    while (!m_waitingColumns.empty()) {
        const std::vector<Rect> keepOut = columnKeepOut();
        const auto clear = [&keepOut](Point foot, int value) {
            const Rect reach = Gold_QX_Superposition::reach(foot, value);
            return std::ranges::none_of(keepOut, [&reach](const Rect& area) { return reach.intersects(area); });
        };
        const auto& [seat, coins, value, offset] = m_waitingColumns.front();
        const bool first = Gold_QX_Superposition::Count() == 0;
        const float inwards = seat == 0 ? 1.0f : -1.0f;
        Point foot = first ? Point{offCenterX(offset.x - inwards * kColumnFoot.x), offBottom(offset.y + kColumnFoot.y)}
                           : Gold_QX_Superposition::GetLastPosition();
        while (first && !clear(foot, value) &&
               (kScreenCentre.x - foot.x) * inwards > Gold_QX_Superposition::kRowEndFromCentre) {
            foot.x += inwards * Gold_QX_Superposition::kStep;
        }
        if (!clear(foot, value)) {
            // With no row to move on, it tries again in a while.
            if (first) scheduleOnce(&UIGame_QX_Layer::placeColumnsAfterStep, kColumnRetrySeconds);
            return;
        }
        Gold_QX_Superposition::create(this, kColumnZ)->initInfo(seat, coins, value, foot);
        // Its number may have lifted a neighbour's into the way.
        Gold_QX_Superposition::clearOf(keepOut);
        if (first) scheduleOnce(&UIGame_QX_Layer::removeGold, kColumnSeconds);
        m_waitingColumns.pop_front();
    }
}

void UIGame_QX_Layer::placeColumnsAfterStep() {
    m_columnsStepping = false;
    placeWaitingColumns();
}

std::vector<Rect> UIGame_QX_Layer::columnKeepOut() {
    std::vector<Rect> keepOut;
    const auto add = [&keepOut](const Node* node) {
        if (node && node->isShowing()) keepOut.push_back(node->worldBounds());
    };
    if (const Node* seat = findByName("OwnSeat")) add(seat->findByName("Ground"));
    if (m_layout) {
        for (const char* name :
             {"Btn_TimeBag", "TimeBag_Text", "Btn_FirstPay", "Btn_GiftBags", "Btn_CannonDown", "Btn_CannonUp"}) {
            add(m_layout->findByName(name));
        }
        for (const char* side : {"Menu_Left", "Menu_Right"}) {
            if (const Node* menu = m_layout->findByName(side)) add(menu->findByName("Ground"));
        }
    }
    walk([&keepOut](Node* node) {
        // A column fading out is still there for a moment.
        if (const auto* column = dynamic_cast<const Gold_QX_Superposition*>(node)) {
            if (const auto area = column->fadingArea()) keepOut.push_back(*area);
        }
        // A big catch's plate blinks: it stands there while it is hidden too.
        if (node->name() != "CatchPlate") return;
        const Size settled{node->size().width * kPlateScale, node->size().height * kPlateScale};
        const Point at = node->worldPosition();
        keepOut.push_back({at.x - settled.width / 2, at.y - settled.height / 2, settled.width, settled.height});
    });
    return keepOut;
}

// The longer the row, the faster it moves on.
void UIGame_QX_Layer::removeGold() {
    Gold_QX_Superposition::moveAll(columnKeepOut());
    // A new column takes its place once the others have stepped on.
    m_columnsStepping = true;
    scheduleOnce(&UIGame_QX_Layer::placeColumnsAfterStep, Gold_QX_Superposition::kStepSeconds);
    const auto columns = static_cast<float>(Gold_QX_Superposition::Count());
    if (columns == 0) return;
    scheduleOnce(&UIGame_QX_Layer::removeGold, std::max(kColumnSeconds / std::sqrt(2.5f * columns), 0.1f));
}

void UIGame_QX_Layer::AddBaoJiEffect(Point point, bool critical) {
    addAt(ParticleSystem::create(critical ? "baoji.plist" : "baozha.plist"), point)->setAutoRemoveOnFinish(true);
}

void UIGame_QX_Layer::AddGood_QX_Effect(int amount, int kind) {
    constexpr int kBannerZ = 1000;
    if (kind < Good_QX_Effect::Good || kind > Good_QX_Effect::Lucky) return;
    addAt(Good_QX_Effect::create(), {}, kBannerZ)->QX_display(static_cast<Good_QX_Effect::emGoodType>(kind), amount);
}

void UIGame_QX_Layer::addRoundEffect(uint16_t seat, int specialKind, int score, int multiple, bool doubled,
                                     int jointScore) {
    const bool small = score / std::max(multiple, 1) < kLargeCatchWorth;
    const bool special = specialKind != FishSpace::FishKind::Ordinary;
    const int tag = (small ? kSmallCatchTag : kLargeCatchTag) + seat;
    const Point place = inFrontOf(seat, kPlateDistance);
    removeAllChildByTag(tag);
    // The own plate stands where the cannon's fan opens, and its number would lie under 背包: it closes the fan, as a
    // touch on the water does, and a touch on the cannon opens it again.
    if (isOwn(seat) && m_fanOpen) PlayVipFunctionAni(false);
    addAt(makeCatchPlate(small, special), place, kPlateZ, tag);
    // The own row of coin columns gives way to it.
    if (isOwn(seat)) Gold_QX_Superposition::clearOf(columnKeepOut());
    // The player's own catch comes before the news, whose banners rise past it.
    if (isOwn(seat)) BigMoments::holdFor(BigMoments::Place::Centre, plateSeconds(small, special));
    if (small)
        addAt(makeWinNumber(special ? jointScore : score, scoreStrip(isOwn(seat), doubled)), place, kPlateZ, tag);
    playBigCatchSound(small);
}

void UIGame_QX_Layer::playBigCatchSound(bool small) {
    if (!std::exchange(m_bigCatchSoundAllowed, false)) return;
    Sound_QX_Helper::share()->playEffectProtect(small ? SoundId::kSmallWin : SoundId::kLargeWin, small ? 2 : 3);
    playSound(RandElement(SoundId::kRandomCheers));
    scheduleOnce(&UIGame_QX_Layer::allowPlaySound, 1);
}

// Many catches together, as in a submarine's sweep, would heap their numbers into one unreadable stack: each stands
// a little above or below the point instead, where the way of no other number goes, at its largest as it pops.
Point UIGame_QX_Layer::placeCatchFigure(Node* figure, Point point) {
    constexpr float kPopScale = 1.5f;
    constexpr std::array kTries{0.0f, 1.0f, -1.0f};
    // It stays over the water, clear of the seats' panels and the skill bar.
    constexpr float kLowest = 110, kHighest = 540;
    std::erase_if(m_catchFigures, [](const CatchFigure& shown) {
        return !shown.node || !shown.node->parent() || shown.node->opacity() == 0;
    });
    const Size size{figure->size().width * figure->scale() * kPopScale,
                    figure->size().height * figure->scale() * kPopScale};
    // From where it pops to where it has risen to as it fades.
    const auto wayFrom = [&size](Point at) {
        return Rect{at.x - size.width / 2, at.y - size.height / 2, size.width, size.height + kScoreRise};
    };
    const auto inTheWay = [](const Rect& way, const CatchFigure& shown) {
        return shown.node && shown.node->parent() && way.intersects(shown.way);
    };
    Rect way = wayFrom(point);
    for (const float step : kTries) {
        const float y = std::clamp(point.y + step * size.height, kLowest, kHighest - kScoreRise);
        way = wayFrom({point.x, y});
        if (std::ranges::none_of(m_catchFigures, [&](const CatchFigure& shown) { return inTheWay(way, shown); })) break;
    }
    for (const CatchFigure& shown : m_catchFigures) {
        if (inTheWay(way, shown)) shown.node->removeFromParent();
    }
    m_catchFigures.push_back({WeakRef<Node>(figure), way});
    return {way.x + size.width / 2, way.y + size.height / 2};
}

void UIGame_QX_Layer::flyPrize(int prize, uint16_t seat, Point from, int count) {
    if (prize < 0 || prize >= std::ssize(kPrizeIcons)) return;
    const bool middle = from == kScreenCentre;
    Image* icon = Image::create(kPrizeIcons[prize]);
    // One in the middle shows above the explosion and the coin shower that come with it.
    if (middle && parent()) {
        parent()->addAt(icon, from, kMiddlePrizeDepth);
    } else {
        addAt(icon, from, kPrizeZ);
    }
    icon->setName(middle ? "MiddlePrize" : "FlyingPrize");
    if (count != 0) {
        Label* label = icon->addAt(Label::create(formatText("x%d", count), "gold", 44), {52, 0});
        label->setAnchor({0, 0.5f});
    }
    // The seat's R-score counts up as the prize lands there.
    const bool rScore = prize == DropPrize::RScore && isOwn(seat);
    if (rScore) {
        ++m_rScorePrizesFlying;
        if (SeatPanel* panel = seatPanel(ownSeat())) panel->holdRScore(count);
    }
    const auto land = [hud = WeakRef<UIGame_QX_Layer>(this), rScore] {
        if (hud && rScore) hud->landRScorePrize();
    };
    icon->runAction(
        act::sequence({act::scaleTo(kPrizePopSeconds, 1.5f), act::scaleTo(kPrizePopSeconds, 0.7f),
                       act::delay(kPrizeShowSeconds - 2 * kPrizePopSeconds),
                       act::moveTo(kPrizeFlightSeconds, GetBasePoint(seat)), act::call(land), act::removeSelf()}));
    // One that rises in the middle of the table, such as a submarine's or a torpedo's R-score, keeps the banners
    // there waiting until it has gone; a submarine's banner sends it off to the seat at once.
    if (!middle) return;
    BigMoments::holdFor(
        BigMoments::Place::Centre, kPrizeShowSeconds + kPrizeFlightSeconds, [icon = WeakRef<Node>(icon), seat, land] {
            if (!icon) return;
            icon->stopAllActions();
            icon->runAction(act::sequence(
                {act::moveTo(kPrizeGiveWaySeconds, GetBasePoint(seat)), act::call(land), act::removeSelf()}));
        });
}

void UIGame_QX_Layer::landRScorePrize() {
    m_rScorePrizesFlying = std::max(m_rScorePrizesFlying - 1, 0);
    if (SeatPanel* panel = seatPanel(ownSeat())) panel->countUpRScore();
}

void UIGame_QX_Layer::QX_flyCoin(uint16_t seat, Point from, int iconType, int coins) {
    m_callback->QX_flyCoin(seat, from, iconType, coins);
}

void UIGame_QX_Layer::TestSeaScore() {
    removeChildByTag(kSeaScoreTag);
    const std::string score = std::to_string(SkillPropHelper::share()->GetLotterySeaScore());
    addAt(Label::create(score, "white", 60), kScreenCentre, kScoreZ, kSeaScoreTag);
    scheduleOnce(&UIGame_QX_Layer::TestSeaScore, 3);
}
