// The buttons that fan out on the interface to jump to the lowest or highest multiple, or to unlock a higher one.
// Their taps reach the interface's QX_callbackBt.
#pragma once

#include <cstdint>

class UIGame_QX_Layer;

class Cannon_QX_Controller {
public:
    static constexpr int kMaxButtonTag = 77;
    static constexpr int kMinButtonTag = 78;
    static constexpr int kLockButtonTag = 79;

    explicit Cannon_QX_Controller(UIGame_QX_Layer* hud) : m_hud(hud) {}

    // Follows a change of the own multiple; the lock button shows beyond the free multiples.
    void QX_changeCannon(bool hide, uint16_t cannon);
    void showMoreMulity(bool show, bool withLock);
    bool checkShow() const { return m_shown; }

private:
    void fanOut(bool withLock);
    void foldUp();

    UIGame_QX_Layer* m_hud;  // Owns this object.
    bool m_shown = false;
};
