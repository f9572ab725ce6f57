// The table of the second arena mode. Shots cost coins, a broken-down seat cannot fire, and the player aims bombs at
// the rivals' cannons.
#pragma once

#include "QX_GameView/match/table/ArenaTable.h"

class Match_NewGame_QX_Layer : public ArenaTable {
public:
    static Match_NewGame_QX_Layer* create(GameScene* scene) { return engine::make<Match_NewGame_QX_Layer>(scene); }
    explicit Match_NewGame_QX_Layer(GameScene* scene);

    void onEnter() override;
    void QX_onDataEvent(GameReply sub, Payload data) override;
    // The start charges nothing: the fee is only the least balance with which to enter.
    void QX_SendMatchStart() override;
    void QX_SendMatchEnd() override;

private:
    UIGame_QX_Layer* createUILayer() override;
    bool mayFire(uint16_t chair) override;
    void offerCoins();

    void onClickBomb();
    void onBombThrown(const BombAttackRecord& bomb);
    // The marks on the cannons at which the player may throw.
    void addBombQuanEffect();
    void removeBombQuanEffect();
    // Gives up aiming, and keeps the bomb.
    void UpdateBombTime();
};
