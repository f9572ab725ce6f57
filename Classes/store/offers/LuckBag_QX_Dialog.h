// The lucky bag: coins and ten skill bags for a token price, in two sizes. No screen offers it at present.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class LuckBag_QX_Dialog : public DialogBase, public Pay_QX_Base {
public:
    enum class Size { Large, Small };

    explicit LuckBag_QX_Dialog(Size size = Size::Large) : m_bagSize(size) {}

    void onEnter() override;

private:
    void QX_scoreFlyFinish() override { destroy(); }

    Size m_bagSize;
};
