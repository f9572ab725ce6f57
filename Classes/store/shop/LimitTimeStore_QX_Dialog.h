// The store's limited-time tab: the new player's bag, the free day and night bags, and the ladder of coin bags that
// comes back on sale every second day.
#pragma once

#include "foundation/dialog/Studio_QX_Layer.h"
#include "store/pay/Pay_QX_Base.h"

class LimitTimeStore_QX_Dialog : public Vaskel::Studio_QX_Layer, public Pay_QX_Base {
public:
    static constexpr char kLayout[] = "Tidelorn_LimitTimeStoreDialog.json";

    void onEnter() override;

private:
    struct Cell {
        engine::Widget* card;
        bool onSale;
    };

    void QX_UpdateScollView();
    Cell newPlayerCell();
    Cell freeBagCell(int which);
    Cell coinBagCell(int index);

    void updateLimitTime();
    void updateNewPlayBagTime();
    void getDayOrNightBag(int which);
    void stockChanged();

    void QX_paySuccess(const std::string&) override { stockChanged(); }
    void QX_scoreFlyFinish() override {}
};
