// Sells the four cannons that no VIP level unlocks, and shows the chosen one off.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class GunStore_QX_Dialog : public DialogBase, public Pay_QX_Base {
public:
    void onEnter() override;

private:
    void updateView();
    void onClickGunBtn(int chosen);
    void QX_scoreFlyFinish() override {}
};
