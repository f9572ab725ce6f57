// Sells the signing of a missed day together with one of two coin packs. The server signs the day and tells the
// calendar.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class RetroActive_QX_Layer : public DialogBase, public Pay_QX_Base {
public:
    void onEnter() override;

private:
    void offer(std::string_view side, int section, int kind);
    void QX_scoreFlyFinish() override { destroy(); }
};
