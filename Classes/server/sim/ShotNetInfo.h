// The record part of a net sprite: the bullet that opened it and how far its life has come.
#pragma once

namespace FishSpace {

class ShotNetInfo {
public:
    enum class NetState { Free, Open, Checked, Finished };

    void Reset() { *this = {}; }
    void SetNetInfo(int ownerId, int multiple, bool doubled, float scale) {
        m_ownerId = ownerId;
        m_multiple = multiple;
        m_doubled = doubled;
        m_netScale = scale;
        m_netState = NetState::Open;
    }
    bool checkValid() const { return m_netState == NetState::Open; }
    // Whether the net may go back to its pool.
    bool checkOut() const { return m_netState != NetState::Open && m_netState != NetState::Checked; }
    void setNetState(NetState state) { m_netState = state; }

    int ownerId() const { return m_ownerId; }
    int multiple() const { return m_multiple; }
    bool doubled() const { return m_doubled; }
    float netScale() const { return m_netScale; }

private:
    int m_ownerId = 0;  // The bullet's id.
    int m_multiple = 0;
    bool m_doubled = false;
    NetState m_netState = NetState::Free;
    float m_netScale = 1;
};

}  // namespace FishSpace
