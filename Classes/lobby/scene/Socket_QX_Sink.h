// What the server, the models and the dialogs may ask of the screen that is showing, whichever it is.
// A screen overrides what it can do; by default a request is accepted and nothing happens.
#pragma once

#include <cstdint>
#include <string>

class Socket_QX_Sink {
public:
    // The active screen. Null on the level map and during a match, so test it before every call.
    static inline Socket_QX_Sink* g_pSocket_QX_Sink = nullptr;

    // Tells the active screen, if there is one, that coins, props or skills have changed.
    static void updateActiveFreeFlag() {
        if (g_pSocket_QX_Sink) g_pSocket_QX_Sink->QX_UpdateFreeFlag();
    }

    // The three requests that answer give true when they were sent or accepted.
    virtual bool SendLockCannon(uint16_t /*cannon*/, int /*pearlCost*/, uint8_t /*neededLevel*/, int /*scoreCost*/) {
        return true;
    }
    virtual bool SendSkill(uint16_t /*seat*/, uint16_t /*targetSeat*/, uint8_t /*skill*/, int /*value*/) {
        return true;
    }
    virtual bool QX_SendPaySuccess(const std::string& /*order*/, int, int, int, uint8_t) { return true; }

    virtual void backLobby() {}
    virtual void QX_UpdateScore(uint16_t /*seat*/, bool /*rollScore*/, bool /*rollPearls*/, int /*value*/) {}
    virtual void SendShare(uint8_t /*kind*/) {}
    virtual void SendReceiveLand() {}
    virtual void SendLockScene(uint16_t /*level*/) {}
    virtual void SendMaryEnd() {}
    virtual void QX_UpdateFreeFlag() {}
    // The lock-on has taken a fish.
    virtual void lock_QX_Fish() {}
    virtual void SetSmallGame(bool /*on*/) {}
    virtual void SendFreeLockCannon(uint16_t /*cannon*/) {}
    virtual void QX_SendMatchEnd() {}
    virtual void QX_SendMatchStart() {}

protected:
    // A screen takes the pointer in its constructor and holds it until a newer one does, or until it is destroyed.
    void becomeActiveScreen() { g_pSocket_QX_Sink = this; }

    ~Socket_QX_Sink() {
        if (g_pSocket_QX_Sink == this) g_pSocket_QX_Sink = nullptr;
    }
};
