#include "QX_GameView/hud/tasks/AchievementBanners.h"

#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/SeatPanel.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "engine/Engine.h"
#include "server/protocol/GameRecords.h"
#include "foundation/ui/WidgetTools.h"
#include "model/exchange/Exchange_QX_Helper.h"

using namespace engine;

namespace {

constexpr float kFirstBannerDelay = 0.1f;
constexpr float kBannerGap = 1.6f;
constexpr float kRiseSeconds = 3;
constexpr Point kBannerStart{kScreenCentre.x, 150};
constexpr int kTenThousand = 10000;

struct TaskWords {
    MedalKind kind;
    const char* pattern;  // Of the task's value.
};
constexpr TaskWords kTaskWords[]{
    {MedalKind::FishWorth, "捕获一只%d分的鱼"},   {MedalKind::CatchCoins, "单发得分%d金币"},
    {MedalKind::Pay, "单笔充值%d元"},             {MedalKind::TimeBag, "领取%d次红包"},
    {MedalKind::LotteryDraw, "玩%d次转盘"},       {MedalKind::SignIn, "签到%d次"},
    {MedalKind::LightningFish, "捕获%d次一网打尽"}, {MedalKind::SetOfThree, "捕获%d次大三元"},
    {MedalKind::SetOfFour, "捕获%d次大四喜"},     {MedalKind::SameKindBomb, "捕获%d次同类炸弹"},
    {MedalKind::ScreenBomb, "捕获%d次全屏炸弹"},  {MedalKind::Relief, "领取%d次免费金币"},
    {MedalKind::MorrowPurse, "领取%d次次日钱袋"}, {MedalKind::AutoFire, "使用%d次自动开炮"},
    {MedalKind::SpecialFish, "捕获1只特殊鱼"},    {MedalKind::RScoreFish, "捕获%d话券鱼"},
    {MedalKind::ChangeCannon, "切换%d次炮台"},
};

constexpr std::array kSkillNames{"狂暴", "锁定", "冰冻"};
constexpr std::array kTorpedoNames{"生锈鱼雷", "黄铜鱼雷", "白银鱼雷", "黄金鱼雷"};
constexpr std::array kSubmarineNames{"初级潜艇", "中级潜艇", "高级潜艇"};

std::string usedOnce(std::span<const char* const> names, int index) {
    return formatText("使用1次%s", index >= 0 && index < std::ssize(names) ? names[index] : "道具");
}

}  // namespace

std::string MedalTaskFinishInfo::text() const {
    if (kind == MedalKind::UseSkill) return usedOnce(kSkillNames, value);
    if (kind == MedalKind::Torpedo) return usedOnce(kTorpedoNames, value);
    if (kind == MedalKind::Submarine) return usedOnce(kSubmarineNames, value);
    if (kind == MedalKind::CatchCoins && value > 50 * kTenThousand) {
        return formatText("单发得分%d万金币", value / kTenThousand);
    }
    const TaskWords* words = std::ranges::find(kTaskWords, kind, &TaskWords::kind);
    return words != std::end(kTaskWords) ? formatText(words->pattern, value) : "勋章任务";
}

void AchievementBanners::onEnter() {
    ObservingLayer::onEnter();
    observe("MedalFinish", &AchievementBanners::QX_onMedalFinish);
    observe("RTaskFinish", &AchievementBanners::onRTaskFinish);
}

void AchievementBanners::QX_onMedalFinish(const Notification& task) {
    const auto* row = task.as<MedalInfo>();
    if (!row) return;
    m_queue.push_back({row->cbKind, row->iTarget});
    if (!isScheduled(&AchievementBanners::UpdateMoveFrutionTaskFinish)) {
        scheduleOnce(&AchievementBanners::UpdateMoveFrutionTaskFinish, kFirstBannerDelay);
    }
}

void AchievementBanners::UpdateMoveFrutionTaskFinish() {
    if (m_queue.empty()) return;
    raiseBanner(m_queue.front().text(), "icon_medal.png", [this] { PlayFrutionTaskAni(); });
    m_queue.pop_front();
    scheduleOnce(&AchievementBanners::UpdateMoveFrutionTaskFinish, kBannerGap);
}

void AchievementBanners::PlayFrutionTaskAni() {
    const uint16_t seat = g_GlobalUnits.m_ownSeat;
    if (!g_GlobalUnits.m_animationsOn) return m_hud->updateMedal(seat);
    Skeleton* medal = addAt(Skeleton::create("chengjiudachengtishi", "Animation1"), kScreenCentre);
    medal->setCompletionListener([this, seat](Skeleton* self, const std::string& movement) {
        if (movement != "Animation1") return;
        self->play("Animation2");
        const Point badge = SeatPanel::centreOf(seat) + Point{-60, 0};
        self->runAction(act::sequence({act::spawn({act::moveTo(2, badge, ease::backOut), act::scaleTo(2, 0.5f)}),
                                       act::call([this, seat] { m_hud->updateMedal(seat); }), act::removeSelf()}));
    });
}

void AchievementBanners::onRTaskFinish(const Notification& count) {
    raiseBanner(formatText("获得%d话券", count.number()), "icon_ticket_phone.png", [this] {
        m_hud->flyPrize(DropPrize::RScore, g_GlobalUnits.m_ownSeat, kScreenCentre,
                        Exchange_QX_Helper::share()->getDoneTaskPrizeCount());
    });
}

void AchievementBanners::raiseBanner(const std::string& text, const char* icon, std::function<void()> onEnd) {
    Widget* banner = addAt(m_layout->instantiate("Achievement"), kBannerStart);
    ui::setText(banner, "Text", text);
    ui::setImage(banner, "Icon", icon);
    banner->runAction(act::sequence({act::spawn({act::fadeIn(0.15f), act::moveTo(kRiseSeconds, kScreenCentre)}),
                                     act::call(std::move(onEnd)), act::removeSelf()}));
}
