/*
 * Follows the wish count on the table. A "ShowDragonBall" notification makes it read the helper's
 * shot count afresh and pick one of three steps: introduce the dragon, open the wish dialog, or
 * move the bar. The bar is created only when the introduction calls back, and "CloseDragonBall" or
 * a full count takes it away.
 */
#include "QX_GameView/table/WishProgress.h"

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "engine/Engine.h"
#include "foundation/dialog/OpenDialog.h"
#include "lobby/wish/Wish_QX_Dragon.h"
#include "lobby/wish/Wish_QX_DragonDialog.h"

using namespace engine;

void WishProgress::onEnter() {
    ObservingLayer::onEnter();
    observe("ShowDragonBall", &WishProgress::onShowDragonBall);
    observe("CloseDragonBall", &WishProgress::onCloseDragonBall);
}

void WishProgress::onShowDragonBall() {
    const Wish_QX_DragonHelper* wishes = Wish_QX_DragonHelper::share();
    const int shots = wishes->GetShotCount() - Wish_QX_DragonHelper::kShotsBeforeBar;
    // Only the exact threshold introduces the dragon; below it the count is negative and there is
    // no bar to move.
    if (shots == 0) return introduceDragon();
    if (shots >= wishes->shotsForNextBall()) {
        onCloseDragonBall();
        openDialog<Wish_QX_DragonDialog>();
    } else if (m_bar) {
        // The division is between integers, so 1 shot of 3 shows 33.
        m_bar->setPercent(static_cast<float>(100 * shots / wishes->shotsForNextBall()));
    }
}

// The dragon shows itself, and then shrinks into the bar.
void WishProgress::introduceDragon() {
    // The animation may end after this layer is gone, hence the weak reference.
    openDialog<Wish_QX_Dragon>()->PlayWish_QX_DragonAni_Start([progress = WeakRef<WishProgress>(this)] {
        if (progress) progress->ShowWish_QX_Dragon();
    });
}

void WishProgress::ShowWish_QX_Dragon() {
    if (m_bar) return;
    Node* frame =
        addAt(Image::create("Img_GameView_Progress_0.png"), {ViewLayer::offCenterX(-18), ViewLayer::offBottom(130)});
    m_bar = frame->addAt(make<LoadingBar>(), {18, 0});
    m_bar->setPicture("Img_GameView_Progress_1.png");
    m_bar->setPercent(0);
}

void WishProgress::onCloseDragonBall() {
    // The bar's parent is its frame, so both go, and the pointer is already null for the next
    // introduction.
    if (m_bar) removeChild(std::exchange(m_bar, nullptr)->parent());
}
