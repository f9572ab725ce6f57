// The nets that one bullet opened. The table looks once for the fish under them.
#pragma once

#include <cstdint>
#include <vector>

#include "QX_GameView/sprites/FishNet_QX_Sprite.h"

class NetGroup {
public:
    NetGroup(uint16_t seat, int bulletId, std::vector<FishNet_QX_Sprite*> nets)
        : m_seat(seat), m_mainId(bulletId), m_nets(std::move(nets)) {}

    uint16_t seat() const { return m_seat; }
    int getMainID() const { return m_mainId; }
    const std::vector<FishNet_QX_Sprite*>& nets() const { return m_nets; }
    bool isChecked() const { return m_checked; }

    // A net that has already finished stays so, or it would never be freed.
    void setChecked() {
        m_checked = true;
        for (FishNet_QX_Sprite* net : m_nets) {
            if (net->checkValid()) net->setNetState(FishNet_QX_Sprite::NetState::Checked);
        }
    }

private:
    uint16_t m_seat;
    int m_mainId;
    std::vector<FishNet_QX_Sprite*> m_nets;
    bool m_checked = false;
};
