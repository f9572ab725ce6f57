// The update page of the free-coins hub: whether a newer version exists, and the one-time reward for being up to date.
#pragma once

#include "foundation/dialog/Studio_QX_Layer.h"

class Update_QX_Land : public Vaskel::Studio_QX_Layer {
public:
    // Added to nothing: the hub places it.
    static Update_QX_Land* create();

    void onEnter() override;

private:
    void QX_updateUI();
    void GetPrize();
};
