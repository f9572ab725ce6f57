// The choice of the own seat's cannon style. Locked styles stand last and lead to where they can be had.
#pragma once

#include "foundation/dialog/DialogBase.h"

class SelectCannon_QX_Layer : public DialogBase {
public:
    void onEnter() override;

private:
    void UpdateSelectCannon_QX_Layer();
    engine::Widget* createCell(int style);
    void choose(int style);
    void QX_ChangeCannon(int style);
};
