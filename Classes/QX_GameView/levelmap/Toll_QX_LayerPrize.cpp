/*
 * Gathers the ladder levels whose prize can be claimed, shows each as a cell of a scrolling grid,
 * and pays them all out on one tap. Listing and claiming both ask the ladder afresh through the
 * same search, so the claim pays what is due at the tap and not what was drawn. The reward table
 * links a task's reward type to its picture and, where there is one, to the prop that is added.
 * Coins take a separate way through the server score.
 */
#include "QX_GameView/levelmap/Toll_QX_LayerPrize.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

constexpr int kCoinsRewardType = 1;
constexpr int kStatisticLevelPrizeCoins = 5107;
constexpr int kColumns = 5;
constexpr float kCellPitch = 116;

// The "RewardType" of toll.ini.
struct RewardKind {
    int type;
    const char* picture;
    std::optional<PropType> prop;
};
constexpr RewardKind kRewardKinds[] = {{kCoinsRewardType, "Img_UserInfo_Score0.png", {}},
                                       {2, "Btn_Public_Skill_1.png", Prop_Skill1},
                                       {3, "Btn_Public_Skill_4.png", Prop_Skill4},
                                       {4, "Btn_Public_Skill_6.png", Prop_Skill6},
                                       {5, "Btn_Public_Skill_3.png", Prop_Skill3},
                                       {6, "Img_UserInfo_SkillBag.png", Prop_SkillBag},
                                       {7, "Img_UserInfo_SeaLottery.png", Prop_SeaLottery},
                                       {8, "Img_UserInfo_Lottery.png", Prop_Lottery},
                                       {18, "Img_UserInfo_0.png", {}},
                                       {23, "Img_UserInfo_Dirll_0.png", Prop_Drill0}};

// A type that the table lacks gets an empty picture name and no prop, so its cell still appears
// with its count.
RewardKind kindOf(const ThroughTaskInfo& task) {
    const auto found = std::ranges::find(kRewardKinds, task.RewardType, &RewardKind::type);
    return found == std::end(kRewardKinds) ? RewardKind{task.RewardType, "", {}} : *found;
}

// The pointers lead to the ladder's own task records, and the levels come in ascending order.
std::vector<const ThroughTaskInfo*> claimableLevels() {
    const ThroughTask_QX_Helper& ladder = *ThroughTask_QX_Helper::share();
    std::vector<const ThroughTaskInfo*> levels;
    for (int level = ladder.kFirstLadderLevel; level <= ladder.kLastLevel; ++level) {
        if (ladder.CheckGetTollPrize(level)) levels.push_back(ladder.getThroughTaskInfo(level));
    }
    return levels;
}

}  // namespace

void Toll_QX_LayerPrize::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_TollLayerPrize.json")) return;
    onTap("Btn_TollPrize", [this] { claimAll(); });
    onTap("Btn_Close", [this] { destroy(); });
    listPrizes();
    QX_display(false);
}

void Toll_QX_LayerPrize::listPrizes() {
    const auto levels = claimableLevels();
    auto* list = widget<ScrollView>("ScrollView_13");
    // The division is done in float so that a part row counts: 7 prizes in 5 columns give 1.4,
    // hence 2 rows and a height of 232. Integer division would cut off the second row.
    list->setInnerSize({0, kCellPitch * std::ceil(static_cast<float>(levels.size()) / kColumns)});
    const Point first{kCellPitch / 2, list->innerSize().height - kCellPitch / 2};
    for (int i = 0; i < std::ssize(levels); ++i) {
        // Cells run left to right, then down, and y grows upwards, hence the minus: i = 6 is
        // column 1, row 1, so 116 right of the first cell and 116 below it.
        Widget* cell =
            list->content()->addAt(Layout::styled("prize"), first + Point(i % kColumns, -(i / kColumns)) * kCellPitch);
        ui::setImage(cell, "Icon", kindOf(*levels[i]).picture);
        ui::setText(cell, "Count", formatText("x%d", levels[i]->RewardCount));
    }
    show("Nothing", levels.empty());
}

void Toll_QX_LayerPrize::claimAll() {
    // Collected in full before the first claim, so that claiming a level cannot disturb the walk
    // over the others.
    const auto levels = claimableLevels();
    int64_t coins = 0;
    for (const ThroughTaskInfo* task : levels) {
        ThroughTask_QX_Helper::share()->GetTollPrize(task->iToll);
        // Coins are only added up here, so that the server score, the flight and the statistic
        // each get one sum: prizes of 300 and 500 go out as 800. Props are added level by level.
        if (task->RewardType == kCoinsRewardType) coins += task->RewardCount;
        if (const auto prop = kindOf(*task).prop) SkillPropHelper::share()->AddProp(*prop, task->RewardCount);
    }
    // Skipped when the claimed prizes hold no coins, so no empty flight or zero statistic results.
    if (coins > 0) {
        FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(coins);
        GameScoreProxy::share()->QX_flyScore(emType::Coins, coins, true);
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticLevelPrizeCoins, coins);
    }
    Pop_QX_Dialog::QX_createSimpleMsg(levels.empty() ? "没有奖励领取" : "领取奖励成功");
    // Tells observers that claims have changed; with nothing claimed there is no news to post.
    if (!levels.empty()) postNotification("TollOpen");
    destroy();
}
