// The one-time offer of the first top-up.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class PicturesAhead;

class FirstPay_QX_Dialog : public DialogBase, public Pay_QX_Base {
public:
    // With `showShop`, the store takes the place of an offer that is turned down.
    explicit FirstPay_QX_Dialog(bool showShop = false) : m_showShop(showShop) {}

    // Asks for what it draws, unless the offer has been bought and its button no longer shows.
    static void decodeAhead(PicturesAhead& ahead);

    void onEnter() override;

private:
    void close();
    void lockWhenBought();
    void QX_scoreFlyFinish() override { destroy(); }

    bool m_showShop;
};
