// The prize exchange, where R-score buys prizes from the order service or, on some channels, cannons.
// Its three pages are the prizes, the player's orders and the rules.
#pragma once

#include "foundation/dialog/DialogBase.h"

struct ExchangeRecord;

class Exchange_QX_Dialog : public DialogBase {
public:
    void onEnter() override;

private:
    enum class Page { Prizes, Records, Help };

    void showPage(Page page);
    void QX_updateInfo();
    void updatePrizeShowInfo();
    engine::Widget* createPrizeCard(int prize);
    void updateRecords();
    engine::Widget* createRecordRow(const ExchangeRecord& record);
    void askToDeleteOrder();

    void openExchangeTel(int prize);
    void QX_exchangeSuccess();
    void QX_exchangeError(const Notification& error);

    Page m_page = Page::Prizes;
};
