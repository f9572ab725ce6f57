// The store's VIP, medal and prop tabs: a grid of bags, those on sale first, and the countdown to their renewal.
// They sell nothing themselves; a bag opens its confirmation.
#pragma once

#include "foundation/dialog/Studio_QX_Layer.h"
#include "model/offers/Store_QX_Helper.h"

class PicturesAhead;

class BagStorePage : public Vaskel::Studio_QX_Layer {
public:
    struct Shelf {
        BagKind kind;
        StorePage page;
        const char* layout;
        const char* soldNotification;
    };

    // Has the worker decode what the shelf's page draws: its layout, and its bags' and their goods' pictures, which
    // its code sets.
    static void decodeAhead(PicturesAhead& ahead, const Shelf& shelf);

    void onEnter() override;

protected:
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
    static constexpr Shelf kShelf{BagKind::Vip, StorePage::Vip, "Tidelorn_VIPStoreDialog.json", "OnBuyVIPBag"};
    static void decodeAhead(PicturesAhead& ahead) { BagStorePage::decodeAhead(ahead, kShelf); }
    VIPStore_QX_Dialog() : BagStorePage(kShelf) {}
};

struct FruitionStore_QX_Dialog : BagStorePage {
    static constexpr Shelf kShelf{BagKind::Fruition, StorePage::Fruition, "Tidelorn_FruitionStoreDialog.json",
                                  "OnBuyFruitionBag"};
    static void decodeAhead(PicturesAhead& ahead) { BagStorePage::decodeAhead(ahead, kShelf); }
    FruitionStore_QX_Dialog() : BagStorePage(kShelf) {}
};

struct PropStore_QX_Dialog : BagStorePage {
    static constexpr Shelf kShelf{BagKind::Prop, StorePage::Prop, "Tidelorn_PropStoreDialog.json", "OnBuyPropBag"};
    static void decodeAhead(PicturesAhead& ahead) { BagStorePage::decodeAhead(ahead, kShelf); }
    PropStore_QX_Dialog() : BagStorePage(kShelf) {}
};
