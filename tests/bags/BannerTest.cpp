/*
 * Raises the win banner over the HUD and checks its word, its short life and that it does not
 * block the table below it.
 */
#include "engine/widgets/Image.h"
#include "hud/HudTest.h"
#include "lobby/effects/Good_QX_Effect.h"

using namespace engine;

namespace {

using BannerTest = HudTest;

TEST_F(BannerTest, EachKindShowsItsWordAndTheBannerLeavesByItself) {
    for (const auto& [kind, word] : {std::pair{Good_QX_Effect::Good, "GoodText0.png"},
                                     {Good_QX_Effect::Great, "GoodText1.png"},
                                     {Good_QX_Effect::Lucky, "GoodText2.png"}}) {
        m_hud->AddGood_QX_Effect(12345, kind);
        // The banner must still be there at 1.2 s and be gone 3 s later. The count of 1 also makes
        // it certain that front() below is this turn's banner.
        play("wait 1.2\nexpect count Good_QX_Effect 1");
        auto* banner = m_hud->childrenOfType<Good_QX_Effect>().front();
        EXPECT_EQ(banner->get<Image>("Image_3")->picture(), Pictures::find(word)) << kind;
        if (kind == Good_QX_Effect::Lucky) play("shot banner.png");
        play("wait 3\nexpect count Good_QX_Effect 0");
    }
    // A kind outside the three known ones shows no banner at all.
    m_hud->AddGood_QX_Effect(500, 3);
    play("expect count Good_QX_Effect 0");
}

TEST_F(BannerTest, TouchesPassThroughToTheTable) {
    m_hud->AddGood_QX_Effect(88888, Good_QX_Effect::Great);
    play(R"(
        wait 1
        note experience
        touch 568 330
        wait 0.3
        expect experience more)");
}

}  // namespace
