// The interface of the first arena mode: the bullets that each seat has left, and the rules on a sliding panel.
#pragma once

#include "QX_GameView/match/hud/ArenaHud.h"

class MatchUIGame_QX_Layer : public ArenaHud {
public:
    static constexpr int kCannonStyle = 2;

    static MatchUIGame_QX_Layer* create(GameScene* scene) { return engine::make<MatchUIGame_QX_Layer>(scene); }
    explicit MatchUIGame_QX_Layer(GameScene* scene);

    void onEnter() override;
    void QX_updatePlayerInfo() override;
    void updateRank() override;
    uint16_t startingMultiple() const override { return 10; }

    // The player has no bullets left, and waits for the others.
    void showWaitOtherPlayer();

private:
    void initPlayerInfo() override;
    void onMatchStop() override;
    void showHelp();
    void hideHelp();
};
