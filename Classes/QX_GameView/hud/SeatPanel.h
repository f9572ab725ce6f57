// The panel in a seat's corner: coins, VIP badge and medal, and for the own seat the R-score.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

class SeatPanel : public engine::Node {
public:
    static engine::Point centreOf(uint16_t seat);

    SeatPanel(uint16_t seat, bool own) : m_seat(seat), m_own(own) {}
    bool init() override;

    void showCoins(int64_t coins);
    void updateRScore();
    void updateVip();
    void updateMedal();
    engine::Point medalPoint() const { return get("Medal")->worldPosition(); }

private:
    int vipLevel() const;

    uint16_t m_seat;
    bool m_own;
};
