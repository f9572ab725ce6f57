// The pages of the free-coins hub, and the card generator, on their own: a page stands where the hub would put it,
// in front of a frame like the hub's, with the coins shown in a corner as the lobby shows them.
#pragma once

#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/widgets/DigitLabel.h"
#include "engine/widgets/Layout.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "support/ScreenTest.h"

class FreeCoinsPageTest : public ScreenTest {
protected:
    explicit FreeCoinsPageTest(bool offline = false) : ScreenTest(offline) {
        play("given coins 12000");
        engine::Node* scene = engine::runningScene();
        auto* frame = scene->addAt(engine::Layout::styled<engine::Widget>("dialog"), engine::kScreenCentre);
        frame->setSize({1000, 560});
        auto* coins = scene->addAt(engine::Layout::styled<engine::DigitLabel>("digits.gold"), {150, 610});
        coins->setText(std::to_string(FishSpace::Fishes_QX_ManageServer::getRealScore()));
        GameScoreProxy::share()->addLabelAtlas(emType::Coins, coins);
    }

    // Where the hub shows its pages.
    template <class Page>
    Page* openPage(Page* page) {
        return engine::runningScene()->addAt(page, {93, -25});
    }

    static int64_t shownCoins() { return GameScoreProxy::share()->QX_getScore(emType::Coins); }

    static bool isLoading() { return !engine::runningScene()->childrenOfType<LoadDialog>().empty(); }

    // The text of the newest message box; empty without one.
    std::string lastMessage() {
        const std::vector<engine::Node*> boxes = m_driver.find("Pop_QX_Dialog");
        return boxes.empty() ? "" : dynamic_cast<Pop_QX_Dialog*>(boxes.back())->message();
    }
};
