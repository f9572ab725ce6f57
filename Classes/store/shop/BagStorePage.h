// The store's VIP, medal and prop tabs: a grid of bags, those on sale first, and the countdown to their renewal.
// They sell nothing themselves; a bag opens its confirmation.
#pragma once

#include "foundation/dialog/Studio_QX_Layer.h"
#include "model/offers/Store_QX_Helper.h"

class BagStorePage : public Vaskel::Studio_QX_Layer {
public:
    void onEnter() override;

protected:
    struct Shelf {
        BagKind kind;
        StorePage page;
        const char* layout;
        const char* soldNotification;
    };

    explicit BagStorePage(const Shelf& shelf) : m_shelf(shelf) {}

private:
    void QX_UpdateScollView();
    void QX_updateTime();
    void showStanding();
    void stockChanged();
    void confirm(int index);

    Shelf m_shelf;
};

struct VIPStore_QX_Dialog : BagStorePage {
    VIPStore_QX_Dialog()
        : BagStorePage({BagKind::Vip, StorePage::Vip, "Tidelorn_VIPStoreDialog.json", "OnBuyVIPBag"}) {}
};

struct FruitionStore_QX_Dialog : BagStorePage {
    FruitionStore_QX_Dialog()
        : BagStorePage(
              {BagKind::Fruition, StorePage::Fruition, "Tidelorn_FruitionStoreDialog.json", "OnBuyFruitionBag"}) {}
};

struct PropStore_QX_Dialog : BagStorePage {
    PropStore_QX_Dialog()
        : BagStorePage({BagKind::Prop, StorePage::Prop, "Tidelorn_PropStoreDialog.json", "OnBuyPropBag"}) {}
};
