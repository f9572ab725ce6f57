#include "QX_GameView/hud/tasks/AchievementBanners.h"

#include "QX_GameView/hud/BigMoments.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/SeatPanel.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/medals/MedalDisplay.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "server/protocol/GameRecords.h"

using namespace engine;

namespace {

constexpr float kFirstBannerDelay = 0.1f;
constexpr float kBadgeScale = 0.25f;
constexpr float kRiseSeconds = 3;
constexpr Point kBannerStart{kScreenCentre.x, 150};

}  // namespace

std::string MedalTaskFinishInfo::text() const {
    return medalTaskText({.iTarget = value, .cbKind = kind});
}

void AchievementBanners::onEnter() {
    ObservingLayer::onEnter();
    observe("MedalFinish", &AchievementBanners::QX_onMedalFinish);
    observe("RTaskFinish", &AchievementBanners::onRTaskFinish);
}

// Each medal holds the middle of the table from its banner's rise until its badge flies off to the seat, so that the
// next one, a submarine's result or an R-score banner waits for it.
void AchievementBanners::QX_onMedalFinish(const Notification& task) {
    const auto* row = task.as<MedalInfo>();
    if (!row) return;
    m_queue.push_back({row->cbKind, row->iTarget});
    if (!isScheduled(&AchievementBanners::UpdateMoveFrutionTaskFinish)) {
        scheduleOnce(&AchievementBanners::UpdateMoveFrutionTaskFinish, kFirstBannerDelay);
    }
}

void AchievementBanners::UpdateMoveFrutionTaskFinish() {
    for (; !m_queue.empty(); m_queue.pop_front()) {
        BigMoments::begin(BigMoments::Place::Centre, [this, text = m_queue.front().text()] {
            raiseBanner(text, "icon_medal.png", [this] { PlayFrutionTaskAni(); });
        });
    }
}

void AchievementBanners::PlayFrutionTaskAni() {
    const uint16_t seat = g_GlobalUnits.m_ownSeat;
    if (!g_GlobalUnits.m_animationsOn) {
        BigMoments::end(BigMoments::Place::Centre);
        return m_hud->updateMedal(seat);
    }
    Skeleton* medal = addAt(Skeleton::create("chengjiudachengtishi", "Animation1"), kScreenCentre);
    medal->setCompletionListener([this, seat](Skeleton* self, const std::string& movement) {
        if (movement != "Animation1") return;
        self->play("Animation2");
        BigMoments::end(BigMoments::Place::Centre);
        // It lands on the plate's medal badge, at the badge's size, clear of the coin counter beside it.
        const Point badge = SeatPanel::centreOf(seat) + Point{-60, 0};
        self->runAction(act::sequence(
            {act::spawn({act::moveTo(2, badge, ease::backOut), act::scaleTo(2, kBadgeScale, ease::expOut)}),
             act::call([this, seat] { m_hud->updateMedal(seat); }), act::removeSelf()}));
    });
}

void AchievementBanners::onRTaskFinish(const Notification& count) {
    BigMoments::begin(BigMoments::Place::Centre, [this, text = formatText("获得%d话券", count.number())] {
        raiseBanner(text, "icon_ticket_phone.png", [this] {
            BigMoments::end(BigMoments::Place::Centre);
            m_hud->flyPrize(DropPrize::RScore, g_GlobalUnits.m_ownSeat, kScreenCentre,
                            Exchange_QX_Helper::share()->getDoneTaskPrizeCount());
        });
    });
}

void AchievementBanners::raiseBanner(const std::string& text, const char* icon, std::function<void()> onEnd) {
    Widget* banner = addAt(m_layout->instantiate("Achievement"), kBannerStart);
    ui::setText(banner, "Text", text);
    ui::setImage(banner, "Icon", icon);
    banner->runAction(act::sequence({act::spawn({act::fadeIn(0.15f), act::moveTo(kRiseSeconds, kScreenCentre)}),
                                     act::call(std::move(onEnd)), act::removeSelf()}));
}
