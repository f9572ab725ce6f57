#include "QX_GameView/table/WishProgress.h"

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "engine/Engine.h"
#include "foundation/NotBuiltYet.h"
#include "foundation/dialog/OpenDialog.h"

using namespace engine;

void WishProgress::onEnter() {
    ObservingLayer::onEnter();
    observe("ShowDragonBall", &WishProgress::onShowDragonBall);
    observe("CloseDragonBall", &WishProgress::onCloseDragonBall);
}

void WishProgress::onShowDragonBall() {
    const Wish_QX_DragonHelper* wishes = Wish_QX_DragonHelper::share();
    const int shots = wishes->GetShotCount() - Wish_QX_DragonHelper::kShotsBeforeBar;
    if (shots == 0) return introduceDragon();
    if (shots >= wishes->shotsForNextBall()) {
        onCloseDragonBall();
        notBuiltYet("Wish_QX_DragonDialog");  // openDialog<Wish_QX_DragonDialog>();
    } else if (m_bar) {
        m_bar->setPercent(static_cast<float>(100 * shots / wishes->shotsForNextBall()));
    }
}

// The dragon shows itself, and then shrinks into the bar.
void WishProgress::introduceDragon() {
    notBuiltYet("Wish_QX_Dragon");  // Node* dragon = a Wish_QX_Dragon with show index 0 on the scene.
    Node* dragon = addAt(Node::create(), {});
    dragon->runAction(act::sequence({act::delay(1), act::spawn({act::scaleTo(1, 0), act::moveTo(1, {0, -200})}),
                                     act::call([this] { ShowWish_QX_Dragon(); }), act::removeSelf()}));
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
    if (m_bar) removeChild(std::exchange(m_bar, nullptr)->parent());
}
