// The panel in a seat's corner: coins, VIP badge and medal, and for the own seat the R-score.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

class SeatPanel : public engine::Node {
public:
    static engine::Point centreOf(uint16_t seat);
    // What building a panel looks up the first time, done now (Layout::lookUpAhead).
    static void lookUpAhead();

    SeatPanel(uint16_t seat, bool own) : m_seat(seat), m_own(own) {}
    bool init() override;

    void showCoins(int64_t coins);
    void updateRScore();
    // While a prize of R-score is on its way, the seat shows what it had before it; as the prize lands, it counts up
    // to what is saved.
    void holdRScore(int64_t prize);
    void countUpRScore();
    void updateVip();
    void updateMedal();
    engine::Point medalPoint() const { return get("Medal")->worldPosition(); }

private:
    int vipLevel() const;

    uint16_t m_seat;
    bool m_own;
    int64_t m_shownRScore = 0;
};
