// The dialog of today's two offers. No screen opens it at present.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/offers/TodayFavorable.h"
#include "store/pay/Pay_QX_Base.h"

class Favorable_QX_Layer : public DialogBase, public Pay_QX_Base {
public:
    void onEnter() override;

private:
    void showOffers();
    void QX_paySuccess(const std::string&) override;
    void QX_payError(const std::string& reason) override { retryWithChooser(reason); }

    TodayFavorable m_offers;
};
