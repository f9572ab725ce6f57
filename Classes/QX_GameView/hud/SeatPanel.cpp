/*
 * Builds a seat's panel from a layout and fills it from the score, exchange, VIP and medal
 * helpers. The own seat reads the player's own data, another seat what its user record yields. The
 * R-score on show is kept apart from the saved one, so that holdRScore can keep it back and
 * countUpRScore can catch up.
 */
#include "QX_GameView/hud/SeatPanel.h"

#include <cmath>
#include <string_view>

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "QX_GameView/hud/HudRules.h"
#include "engine/Engine.h"
#include "foundation/ui/WidgetTools.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

constexpr Point kCornerGap{92, 42};
constexpr std::string_view kLayout = "Tidelorn_SeatPanel.json";

}  // namespace

Point SeatPanel::centreOf(uint16_t seat) {
    // Seats 0 to 3 run from bottom left through bottom right and top right to top left: seat 2
    // lies 92 in from the right and 42 below the top.
    return {seat == 0 || seat == 3 ? kCornerGap.x : kScreen.right() - kCornerGap.x,
            seat < 2 ? kCornerGap.y : kScreen.top() - kCornerGap.y};
}

void SeatPanel::lookUpAhead() {
    Layout::lookUpAhead(kLayout);
}

bool SeatPanel::init() {
    const Layout* layout = Layout::load(kLayout);
    if (!layout) return false;
    addChild(layout->instantiate(m_own && hud::showsRScore() ? "WithRScore" : "CoinsOnly"));
    if (m_own) ui::setImage(this, "Ground", "hud_seat_own.png");
    setName(m_own ? "OwnSeat" : formatText("Seat_%d", m_seat));
    setPosition(centreOf(m_seat));
    showCoins(BaseView_QX_Layer::QX_getScore(m_seat));
    updateRScore();
    updateVip();
    updateMedal();
    return true;
}

void SeatPanel::showCoins(int64_t coins) {
    ui::setText(this, "Coins", std::max<int64_t>(coins, 0));
}

void SeatPanel::updateRScore() {
    m_shownRScore = Exchange_QX_Helper::share()->getRScore();
    // The label may be absent, as with the CoinsOnly layout; the shown value is kept all the same.
    if (auto* label = find<DigitLabel>("RScore")) label->setNumber(m_shownRScore);
}

void SeatPanel::holdRScore(int64_t prize) {
    // Expects the prize to be saved already. The smaller value wins, so a second prize does not
    // reveal the first: 150 saved with a prize of 50 shows 100, and 180 saved with a prize of 30
    // would give 150 but still shows 100.
    m_shownRScore = std::min(m_shownRScore, std::max<int64_t>(Exchange_QX_Helper::share()->getRScore() - prize, 0));
    if (auto* label = find<DigitLabel>("RScore")) label->setNumber(m_shownRScore);
}

void SeatPanel::countUpRScore() {
    constexpr float kCountSeconds = 0.6f;
    constexpr int kCountActionTag = 527;
    auto* label = find<DigitLabel>("RScore");
    if (!label) return;
    const int64_t from = m_shownRScore, to = Exchange_QX_Helper::share()->getRScore();
    // Set to the end value at once, though the label is still counting, so the next count starts
    // from there.
    m_shownRScore = to;
    label->stopAction(kCountActionTag);
    label->runAction(act::tween(kCountSeconds,
                                [label, from, to](float done) {
                                    // From 100 to 150, a done of 0.5 shows 125. The product is
                                    // taken in double, as float would lose digits of a large
                                    // score.
                                    label->setNumber(from + std::llround(static_cast<double>(to - from) * done));
                                }),
                     kCountActionTag);
}

int SeatPanel::vipLevel() const {
    if (m_own) return VipLevel_QX_Helper::share()->getVipLevel();
    const UserGameInfo* record = BaseView_QX_Layer::getOtherUserGameInfo(m_seat);
    // Without a record the seat counts as having paid 0.
    return VipLevel_QX_Helper::getVipLevel(record ? record->payMoney : 0);
}

void SeatPanel::updateVip() {
    ui::setImage(this, "Vip", formatText("Img_Public_Vip%d.png", vipLevel()));
}

void SeatPanel::updateMedal() {
    // Another seat's medal is derived from its VIP level, so a change of that level calls for
    // updateMedal as well as updateVip.
    const int level = m_own ? MedalLevel_QX_Helper::share()->QX_getMedalLevel()
                            : MedalLevel_QX_Helper::QX_RandOtherMedalLevel(vipLevel());
    const bool known = level <= MedalLevel_QX_Helper::kTopLevel;
    ui::setImage(this, "Medal", known ? formatText("Medal%d.png", level) : "");
    ui::setImage(this, "MedalName", known ? formatText("Word_MedalInfoLayer_Medal%d.png", level) : "");
}
