/*
 * Lets the player pick a grade and opens the red-bag pick for it. A tap on a grade tab sets
 * m_grade and redraws through updateUIInfo, which takes prizes and price from the helper and the
 * ticket count from the inventory. Nothing is drawn or paid here; startDraw only opens the dialog
 * and refreshes the page.
 */
#include "activity/sealottery/Activity_QX_SeaLottery.h"

#include "activity/page/PageWidgets.h"
#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"
#include "lobby/redbag/TimeBag_QX_Reward.h"
#include "model/inventory/SkillPropHelper.h"

using Lottery = Activity_QX_SeaLotteryHelper;

void Activity_QX_SeaLottery::onEnter() {
    if (!enterWithLayout(kLayout)) return;
    onTap("Btn_Start", [this] { startDraw(); });
    onTapEach("Btn_Type_", 0, Lottery::kGrades - 1, [this](int grade) {
        m_grade = grade;
        updateUIInfo();
    });
    updateUIInfo();
}

void Activity_QX_SeaLottery::updateUIInfo() {
    const Lottery* lottery = Lottery::share();
    for (int grade = 0; grade < Lottery::kGrades; ++grade) {
        engine::Widget* tab = widget(page::numbered("Btn_Type_", grade));
        // The chosen grade's own tab is disabled, so a tap on a tab always changes the grade.
        tab->setAvailable(grade != m_grade);
        ui::show(tab, "Img_Hint", lottery->canAfford(grade));
    }
    const ActivitySeaLotteryInfo prizes = lottery->getActivitySeaLotteryInfo(m_grade);
    for (int result = 0; result < std::ssize(prizes.type); ++result) {
        page::showPrize(root(), page::numbered("Prize_", result), page::numbered("AtlasLabel_Count_", result),
                        {prizes.type[result], prizes.count[result]});
    }
    page::setUsable(widget("Btn_Start"), lottery->canAfford(m_grade));
    setText("AtlasLabel_StartCount", prizes.price);
    setText("AtlasLabel_HaveCount", SkillPropHelper::share()->GetPropCount(Prop_SeaLottery));
}

// The bags ask the server for the draw as they come, and it takes the tickets with the prize.
void Activity_QX_SeaLottery::startDraw() {
    if (!Lottery::share()->canAfford(m_grade)) return;
    // The grade travels as a room number: grade 3 opens room 10 + 3 = 13.
    openDialogIn<TimeBag_QX_Reward>(this, Lottery::kFirstRoom + m_grade);
    updateUIInfo();
    updateHints();
}
