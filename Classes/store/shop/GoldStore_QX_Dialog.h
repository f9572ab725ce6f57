// The store's first tab: six coin packs, each doubled on its first purchase.
#pragma once

#include "foundation/dialog/Studio_QX_Layer.h"
#include "store/pay/Pay_QX_Base.h"

class GoldStore_QX_Dialog : public Vaskel::Studio_QX_Layer, public Pay_QX_Base {
public:
    static constexpr char kLayout[] = "Tidelorn_GoldStoreDialog.json";

    void onEnter() override;
    void onExit() override;

private:
    void QX_UpdateScollView();
    void QX_paySuccess(const std::string&) override { QX_UpdateScollView(); }
    void QX_payError(const std::string& reason) override { retryWithChooser(reason); }
    void QX_scoreFlyFinish() override {}
};
