// The record part of a bullet sprite: who fired it, with what, and where it is heading.
#pragma once

#include <cstdint>

namespace FishSpace {

class ShotInfo {
public:
    void Reset() { *this = {}; }
    void SetShotInfo(uint16_t seat, int bulletId, int multiple, bool doubled) {
        m_seat = seat;
        m_bulletId = bulletId;
        m_multiple = multiple;
        m_doubled = doubled;
        m_flightAngle = 0;
        m_inFlight = true;
    }
    bool checkValid() const { return m_inFlight; }

    uint16_t seat() const { return m_seat; }
    int bulletId() const { return m_bulletId; }
    int multiple() const { return m_multiple; }
    bool doubled() const { return m_doubled; }
    float flightAngle() const { return m_flightAngle; }

protected:
    float m_flightAngle = 0;  // Radians, clockwise from straight up.

private:
    uint16_t m_seat = 0;
    int m_bulletId = 0;
    int m_multiple = 0;
    bool m_doubled = false;
    bool m_inFlight = false;
};

}  // namespace FishSpace
