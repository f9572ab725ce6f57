// The list of the cannon multiples that are still locked, with what each takes. Only the first can be unlocked.
#pragma once

#include <cstdint>

#include "foundation/dialog/DialogBase.h"

class Socket_QX_Sink;
class UIGame_QX_Layer;
struct UnLockCannon;

class LockPass_QX_Layer : public DialogBase {
public:
    // On the running scene, with the multiples beyond the free ones. A list that is open already stays the only one.
    static LockPass_QX_Layer* open(Socket_QX_Sink* sink, UIGame_QX_Layer* hud = nullptr);
    // The open list, or null.
    static LockPass_QX_Layer* current();

    // `unlocked` is the highest multiple that is not listed.
    explicit LockPass_QX_Layer(uint16_t unlocked) { setLockCannon(unlocked); }

    void setLockCannon(uint16_t unlocked);
    void setSocket_QX_Sink(Socket_QX_Sink* sink) { m_sink = sink; }
    void SetUIGame_QX_Layer(UIGame_QX_Layer* hud) { m_hud = hud; }
    void QX_UpdateScollView();
    // The server has unlocked a multiple. False when it is not the first of the list.
    bool LockCannon(uint16_t multiple);

    void onEnter() override;

private:
    void QX_CreateLockCell(Node* list, int index, const UnLockCannon& row);
    void unlock(int index, const UnLockCannon& row);
    void LockFlash(uint16_t multiple);
    void MoveOver(uint16_t multiple);
    void RemoveLockCannon(uint16_t multiple);

    Socket_QX_Sink* m_sink = nullptr;
    UIGame_QX_Layer* m_hud = nullptr;
    size_t m_firstRow = 0;
    bool m_ready = true;  // False from a request until the list has moved on.
};
