// A simulated player at the single-player table. It arrives, fires at a human pace, changes its cannon, uses a skill
// now and then, tops up or leaves when it runs dry, and is soon replaced by another. The server keeps its coins.
#pragma once

#include "QX_GameView/seats/SeatPlayer.h"

class Player : public SeatPlayer {
public:
    static Player* create() { return engine::make<Player>(); }

    // Frozen by a golden cannon.
    void SetJinPao(bool frozen);
    bool GetJinPao() const { return m_frozen; }
    // Fires the golden cannon at a chair after so many seconds.
    void ReJinPao(uint16_t targetChair, float seconds);

    void onEnter() override;

private:
    void updateComeIn();
    void startFire();
    void updateFire();
    void reactToEmptyPurse();
    void updateChangeCannon();
    void delayChangeCannon();
    void updatePay();
    void updateExit();
    void useSkill();
    void UpdateReJinPao() { useStopSkill(m_freezeTarget); }
    void useStopSkill(uint16_t targetChair);
    bool isSeated() const;

    bool m_arrivesAtOnce = false;
    bool m_frozen = false;
    uint16_t m_targetCannon = 0;
    uint16_t m_freezeTarget = kOwnSeat;
};
