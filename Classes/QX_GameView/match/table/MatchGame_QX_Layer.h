// The table of the first arena mode. Shots are free but counted, the cannons grow as the bullets run down, and the
// match ends early once the last bullet of all four seats has landed.
#pragma once

#include "QX_GameView/match/table/ArenaTable.h"

class MatchGame_QX_Layer : public ArenaTable {
public:
    static MatchGame_QX_Layer* create(GameScene* scene) { return engine::make<MatchGame_QX_Layer>(scene); }
    explicit MatchGame_QX_Layer(GameScene* scene);

    void onEnter() override;
    // The start charges the entry fee, and the end pays the prize.
    void QX_SendMatchStart() override;
    void QX_SendMatchEnd() override;

private:
    UIGame_QX_Layer* createUILayer() override;
    bool mayFire(uint16_t chair) override;
    void onCatch(const CMD_S_CatchFish& caught) override;
    void onCannonChanged(const CMD_S_ChangeCannon& change) override;
    void checkBulletEmpty();

    std::array<bool, kSeatCount> m_fireBlocked{};
};
