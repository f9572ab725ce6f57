/*
 * Turns finished tasks into banners that take turns for the middle of the table through
 * BigMoments. Medals gather in m_queue, move to m_shown when their moment begins, and are dropped
 * from there once the banner has risen and the badge takes over. A cut moves the medals of an
 * unfinished banner back to the queue. Each start that runs to its end must call BigMoments::end()
 * once, on the paths without animation too, to give the place back.
 */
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
constexpr const char* kMedalsDoneText = "%d项成就";

}  // namespace

std::string MedalTaskFinishInfo::text() const {
    return medalTaskText({.iTarget = value, .cbKind = kind});
}

void AchievementBanners::onEnter() {
    ObservingLayer::onEnter();
    observe("MedalFinish", &AchievementBanners::QX_onMedalFinish);
    observe("RTaskFinish", &AchievementBanners::onRTaskFinish);
}

// The medals that are done while the middle of the table is taken wait together, and come as one banner that says how
// many; the badge then flies off to the seat. A moment of the player's own takes them off the screen, and they come
// again once it is over.
void AchievementBanners::QX_onMedalFinish(const Notification& task) {
    const auto* row = task.as<MedalInfo>();
    if (!row) return;
    m_queue.push_back({row->cbKind, row->iTarget});
    // The short delay gathers medals: those that finish within 0.1 seconds of the first share its
    // banner.
    if (!isScheduled(&AchievementBanners::UpdateMoveFrutionTaskFinish)) {
        scheduleOnce(&AchievementBanners::UpdateMoveFrutionTaskFinish, kFirstBannerDelay);
    }
}

void AchievementBanners::UpdateMoveFrutionTaskFinish() {
    // One request at a time is enough, since medals that finish while it waits join m_queue and
    // are read when it begins.
    if (std::exchange(m_medalsWaiting, true)) return;
    BigMoments::beginNews(
        BigMoments::Place::Centre,
        [this] {
            // Cleared as the moment begins, so a medal that finishes from now on asks for a moment
            // of its own.
            m_medalsWaiting = false;
            // The queue is empty when a cut came during the badge, after m_shown had been cleared.
            // The place is then given back at once.
            if (m_queue.empty()) return BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::News);
            const std::string text = m_queue.size() == 1 ? m_queue.front().text()
                                                         : formatText(kMedalsDoneText, m_queue.size());
            m_shown.insert(m_shown.end(), m_queue.begin(), m_queue.end());
            m_queue.clear();
            m_banner = raiseBanner(text, "icon_medal.png", [this] { PlayFrutionTaskAni(); });
        },
        [this] { cutMedals(); });
}

void AchievementBanners::cutMedals() {
    removeChild(m_banner.get());
    removeChild(m_badge.get());
    // The cut medals go in front, ahead of those that finished meanwhile: shown A, B and queued C
    // become A, B, C.
    m_queue.insert(m_queue.begin(), m_shown.begin(), m_shown.end());
    m_shown.clear();
    // The cut news will begin again by itself, so the flag keeps the timer from asking for a
    // second moment.
    m_medalsWaiting = true;
}

void AchievementBanners::PlayFrutionTaskAni() {
    const uint16_t seat = g_GlobalUnits.m_ownSeat;
    m_shown.clear();
    if (!g_GlobalUnits.m_animationsOn) {
        BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::News);
        return m_hud->updateMedal(seat);
    }
    Skeleton* medal = addAt(Skeleton::create("chengjiudachengtishi", "Animation1"), kScreenCentre);
    medal->setName("MedalBadge");
    m_badge = medal;
    medal->setCompletionListener([this, seat](Skeleton* self, const std::string& movement) {
        if (movement != "Animation1") return;
        self->play("Animation2");
        // Forgetting the badge before the place is given up leaves its flight to the seat out of
        // reach of a later cutMedals().
        m_badge = nullptr;
        BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::News);
        // It lands on the plate's medal badge, at the badge's size, clear of the coin counter beside it.
        const Point badge = SeatPanel::centreOf(seat) + Point{-60, 0};
        self->runAction(act::sequence(
            {act::spawn({act::moveTo(2, badge, ease::backOut), act::scaleTo(2, kBadgeScale, ease::expOut)}),
             act::call([this, seat] { m_hud->updateMedal(seat); }), act::removeSelf()}));
    });
}

void AchievementBanners::onRTaskFinish(const Notification& count) {
    // Each R-score banner has its own shared reference, which the start closure fills and the cut
    // closure reads, so a cut removes that banner and no other.
    auto banner = std::make_shared<WeakRef<Node>>();
    BigMoments::beginNews(
        BigMoments::Place::Centre,
        [this, banner, text = formatText("获得%d话券", count.number())] {
            *banner = raiseBanner(text, "icon_ticket_phone.png", [this] {
                BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::News);
                m_hud->flyPrize(DropPrize::RScore, g_GlobalUnits.m_ownSeat, kScreenCentre,
                                Exchange_QX_Helper::share()->getDoneTaskPrizeCount());
            });
        },
        [this, banner] { removeChild(banner->get()); });
}

Node* AchievementBanners::raiseBanner(const std::string& text, const char* icon, std::function<void()> onEnd) {
    Widget* banner = addAt(m_layout->instantiate("Achievement"), kBannerStart);
    ui::setText(banner, "Text", text);
    ui::setImage(banner, "Icon", icon);
    // The rise outlasts the fade, so onEnd runs after three seconds, just before the banner
    // removes itself.
    banner->runAction(act::sequence({act::spawn({act::fadeIn(0.15f), act::moveTo(kRiseSeconds, kScreenCentre)}),
                                     act::call(std::move(onEnd)), act::removeSelf()}));
    return banner;
}
