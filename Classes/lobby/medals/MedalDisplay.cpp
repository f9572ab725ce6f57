/*
 * Translates the medal helper's state and single tasks into pictures and words. The standing is
 * written straight into a layout's widgets, whose names the caller passes in. For a task, both the
 * text and the picture first ask propUsedBy, and a prop's own name and picture win; otherwise
 * kTaskLooks decides, with a few kinds whose text needs arithmetic on the target handled before
 * it. A new kind of task therefore needs a prop case or a row in the table.
 */
#include "lobby/medals/MedalDisplay.h"

#include "engine/widgets/LoadingBar.h"
#include "foundation/text/Format.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/common/Tables.h"
#include "model/medal/MedalLevel_QX_Helper.h"

namespace {

using enum MedalKind;

// The views point at string literals, so a copy of a look stays valid after lookOf has returned.
struct TaskLook {
    MedalKind kind;
    std::string_view picture;
    std::string_view text;  // A "%d" is the task's target.
};

// The tasks that use up a prop are named after it instead.
constexpr auto kTaskLooks = std::to_array<TaskLook>({
    {FishWorth, "icon_fish.png", "捕获一只%d分的鱼"},
    {CatchCoins, "icon_coins_medium.png", "单发得分%d金币"},
    {Pay, "icon_cart.png", "单笔充值%d元"},
    {TimeBag, "icon_red_bag.png", "领取一次红包"},
    {LotteryDraw, "icon_wheel.png", "玩一次大转盘"},
    {SignIn, "icon_calendar.png", "完成今日签到"},
    {LightningFish, "icon_lightning.png", "捕获一网打尽"},
    {SetOfThree, "icon_star.png", "捕获大三元"},
    {SetOfFour, "icon_crown.png", "捕获大四喜"},
    {SameKindBomb, "icon_target.png", "捕获同类炸弹"},
    {ScreenBomb, "icon_bomb.png", "捕获全屏炸弹"},
    {Relief, "icon_lifebuoy.png", "领取一次救济金"},
    {MorrowPurse, "icon_coin_bag.png", "领取次日钱袋"},
    {AutoFire, "icon_play.png", "开启自动开炮"},
    {SpecialFish, "icon_fish.png", "捕获一只特殊鱼"},
    {MatchPlace, "icon_arena.png", ""},
    {LevelTask, "icon_map.png", ""},
    {RScoreFish, "icon_ticket_phone.png", "捕获一只%d话券的话费鱼"},
    {ChangeCannon, "icon_cannon.png", "切换一次炮台"},
});

// Indexed by the task's target, and not in the order of the skills' numbers: target 0 means
// kPrizeSkill3, target 2 means kPrizeSkill0.
constexpr std::array kSkillsByTarget{kPrizeSkill3, kPrizeSkill1, kPrizeSkill0};
constexpr std::array kArenaRooms{"初级场", "中级场", "高级场", "大师场"};
constexpr int kTargetsPerRoom = 10;
constexpr int kLevelsPerGroup = 5;
constexpr int kLongestCoins = 500'000;  // More is written in ten thousands.

std::optional<int> propUsedBy(const MedalInfo& task) {
    switch (task.cbKind) {
        case UseSkill: return rowOrFirst(kSkillsByTarget, task.iTarget);
        // For these three kinds the target is an offset from the first prop of the family, so
        // target 2 gives kPrizeBoxBomb0 + 2. The ids of a family have to stay consecutive.
        case Torpedo: return kPrizeBoxBomb0 + task.iTarget;
        case Drill: return kPrizeDrill0 + task.iTarget;
        case Submarine: return kPrizeSubmarine0 + task.iTarget;
        default: return std::nullopt;
    }
}

TaskLook lookOf(MedalKind kind) {
    const auto found = std::ranges::find(kTaskLooks, kind, &TaskLook::kind);
    // A kind without a row gets the plain medal picture and an empty text rather than failing.
    return found == kTaskLooks.end() ? TaskLook{kind, "icon_medal.png", ""} : *found;
}

}  // namespace

void showMedalStanding(engine::Node* layout, const MedalStandingWidgets& widgets) {
    const MedalLevel_QX_Helper* medals = MedalLevel_QX_Helper::share();
    const int level = medals->QX_getMedalLevel();
    const bool atTop = level == MedalLevel_QX_Helper::kTopLevel;
    // There is no rank above the top one, so the current medal is shown twice instead of asking
    // for a picture beyond the last.
    const int next = atTop ? level : level + 1;

    for (const auto name : {widgets.medal, widgets.now}) ui::setImage(layout, name, formatText("Medal%d.png", level));
    ui::setImage(layout, widgets.name, formatText("Word_Medal%d_0.png", level));
    ui::setText(layout, widgets.score, medals->QX_getMedalScore());
    ui::setImage(layout, widgets.next, formatText("Medal%d.png", next));
    ui::setImage(layout, widgets.nextName, formatText("Word_Medal%d.png", next));
    layout->get<engine::LoadingBar>(widgets.bar)->setPercent(static_cast<float>(medals->QX_getMedalScorePercent()));
    // The difference is written in any case; at the top rank, where it means nothing, the next
    // line hides it.
    ui::setText(layout, "AtlasLabel_Info", medals->QX_getNextMedalScore() - medals->QX_getMedalScore());
    ui::show(layout, "AtlasLabel_Info", !atTop);
    ui::setImage(layout, "Img_Info", atTop ? "FruitionDialog_Word_5.png" : "FruitionDialog_Word_Missing.png");
}

std::string medalTaskText(const MedalInfo& task) {
    const int target = task.iTarget;
    if (const auto prop = propUsedBy(task)) return "使用一次" + prizeName(*prop);
    if (task.cbKind == MatchPlace) {
        // The target packs the room and the place together: 23 is room 23 / 10 = 2, the third name
        // in kArenaRooms, and place 23 % 10 = 3.
        return formatText("竞技%s获得第%d名", rowOrFirst(kArenaRooms, target / kTargetsPerRoom),
                          target % kTargetsPerRoom);
    }
    if (task.cbKind == LevelTask) {
        // Levels are counted in groups of five from group 0: target 2 reads as levels 11 to 15.
        return formatText("完成第%d-%d关的闯关任务", target * kLevelsPerGroup + 1, (target + 1) * kLevelsPerGroup);
    }
    // 500,000 is still written out. Above it the division drops the remainder, so 1,200,000 and
    // 1,205,000 both read as 120万.
    if (task.cbKind == CatchCoins && target > kLongestCoins) return formatText("单发得分%d万金币", target / 10'000);
    return formatText(lookOf(task.cbKind).text, target);
}

std::string_view medalTaskPicture(const MedalInfo& task) {
    const auto prop = propUsedBy(task);
    return prop ? prizePicture(*prop) : lookOf(task.cbKind).picture;
}
