// A dialog that does something when a finger rests on it for a while; lifting or losing the finger sooner does
// nothing. Each hold counts once.
#pragma once

#include "foundation/dialog/DialogBase.h"

class HoldDialog : public DialogBase {
public:
    static constexpr float kHoldSeconds = 2;

    bool touchBegan(const engine::Touch&) override {
        if (!isClosing()) scheduleOnce(&HoldDialog::held, kHoldSeconds);
        return true;
    }
    void touchEnded(const engine::Touch&) override { unschedule(&HoldDialog::held); }
    void touchCancelled(const engine::Touch&) override { unschedule(&HoldDialog::held); }

protected:
    virtual void onHeld() = 0;

private:
    void held() { onHeld(); }
};
