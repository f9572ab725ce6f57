/*
 * Claims the update page's reward twice over: once the version reply opens it, then on a fresh
 * page after it was paid. The same button goes from grey to touchable and back to grey.
 */
#include "FreeCoinsPageTest.h"
#include "engine/widgets/Button.h"
#include "foundation/statistics/UpdateVersion_QX_Helper.h"
#include "lobby/update/Update_QX_Land.h"

using namespace engine;

using UpdatePageTest = FreeCoinsPageTest;

TEST_F(UpdatePageTest, TheRewardOpensWithTheVersionReplyAndIsPaidOnce) {
    Update_QX_Land* waiting = openPage(Update_QX_Land::create());
    play(R"(
        expect untouchable Btn_GetPrize
        expect text AtlasLabel_PrizeCount_0 666
        expect text AtlasLabel_PrizeCount_1 1
        expect picture Img_Hint Word_UpdateLand_3.png)");
    EXPECT_EQ(waiting->widget("Btn_GetPrize")->color(), (Color{150, 150, 150}));

    // The services name this very version as the newest.
    UpdateVersion_QX_Helper::share()->OnEnter();
    play("wait 0.5");
    // The grey page goes first, so that the steps below can find only the new page's Btn_GetPrize.
    waiting->removeFromParent();
    openPage(Update_QX_Land::create());
    play(R"(
        expect touchable Btn_GetPrize
        note coins
        note prop 0
        note prop 1
        note prop 3
        shot update.png
        tap Btn_GetPrize
        until GetSeaPrize_QX_Layer
        poke Btn_GetPrize
        expect coins +666
        expect prop 0 +1
        expect prop 1 +1
        expect prop 3 +1
        expect text GetSeaPrize_0 金币x666
        shot update-claimed.png
        within 6 closed GetSeaPrize_QX_Layer
        expect coins +666)");
    // 12666 is 12000 before the claim plus one 666, also after the prize layer has closed.
    EXPECT_EQ(shownCoins(), 12666);

    // Another new page shows that the claim outlives the page on which it was made.
    Update_QX_Land* later = openPage(Update_QX_Land::create());
    play("expect untouchable Btn_GetPrize");
    EXPECT_FALSE(later->widget("Btn_GetPrize")->isBright());
}
