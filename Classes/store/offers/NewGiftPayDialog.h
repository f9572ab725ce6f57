// The five one-time gift packs for new players, one to a page. It closes when none is left.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class NewGiftPayDialog : public DialogBase, public Pay_QX_Base {
public:
    void onEnter() override;

private:
    void showFirstOnSale();
    void turnPage(int step);
    void UpdateUIInfo();
    void QX_scoreFlyFinish() override {}

    int m_index = 0;
};
