// The interface of the second arena mode: each seat's coins, shield and bombs, and the bomb button. It flies the bombs
// and carries out their hits, times the repairs, and counts the match back in when the game returns to the foreground.
#pragma once

#include "QX_GameView/match/hud/ArenaHud.h"

class Match_NewUIGame_QX_Layer : public ArenaHud {
public:
    static constexpr int kCannonStyle = 0;
    static constexpr int kFirstRoomStatistic = 210;  // Plus the room.

    static Match_NewUIGame_QX_Layer* create(GameScene* scene) { return engine::make<Match_NewUIGame_QX_Layer>(scene); }
    explicit Match_NewUIGame_QX_Layer(GameScene* scene);

    void onEnter() override;
    // Picks the target of an armed bomb.
    bool touchBegan(const engine::Touch& touch) override;
    void comeIn(uint16_t seat) override;
    uint16_t startingMultiple() const override;

    void useBomb(uint16_t attacker, uint16_t target);

private:
    void QX_onMatchStart() override;
    void QX_onMatchPause();
    void setMatch_QX_PlayerScore(uint16_t seat);
    void initShieldAndBomb(uint16_t seat);
    void updateShieldAndBombInfo();

    void armBomb();
    void onHit(uint16_t target);
    void flashShield(uint16_t seat);
    void flashScreen(bool brokenDown);
    void showRepair(uint16_t seat);
    void startCharge(uint16_t seat);
    void updateChargeTime(uint16_t seat);
};
