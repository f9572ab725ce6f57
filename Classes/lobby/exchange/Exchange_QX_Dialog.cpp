/*
 * Builds a card per prize and a row per order from the exchange model, and sends the player's taps
 * back to it. A tap on a card goes through openExchangeTel, which checks for an unsent order and
 * for enough score and then opens one of two order dialogs. The outcome returns as the
 * notification ExchangeSuccess or ExchangeError, whose handler removes that dialog by its tag and
 * refreshes the display. showPage switches the pages and is also the way to redraw the order list.
 */
#include "lobby/exchange/Exchange_QX_Dialog.h"

#include <ranges>

#include "engine/Engine.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/cannons/ListArrows.h"
#include "lobby/exchange/ExchangeOffer.h"
#include "lobby/exchange/ExchangeScore_QX_Dialog.h"
#include "lobby/exchange/ExchangeTel_QX_Dialog.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

constexpr int kOrderDialogTag = 10;

// The numbers select prizes in the model and may have gaps, as 0 to 3 and then 5 on channel 701.
// Cards are therefore named after their prize and not after their place in the list.
std::vector<int> prizesOfChannel() {
    switch (FileString::getChannelByFile()) {
        case 701: return {0, 1, 2, 3, 5};
        case 703: return {0, 1, 2, 3, 6};
        case 702:
        case 704:
        case 705: return {0, 1, 2, 3};
        default: return {0, 1, 2, 3, 4, 5, 6, 7};
    }
}

// Cannon ids follow on from kFirstExchangeCannon, so prize 2 asks for that id plus 2. Where the
// channel does not sell cannons the answer is false without asking.
bool isOwnedCannon(int prize) {
    return Exchange_QX_Helper::offersCannonsOnly() &&
           VipLevel_QX_Helper::share()->IsGetNewGun(VipLevel_QX_Helper::kFirstExchangeCannon + prize);
}

}  // namespace

void Exchange_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ExchangeDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Exchange", [this] { showPage(Page::Prizes); });
    onTap("Btn_Help", [this] { showPage(Page::Help); });
    onTap("Btn_Record", [this] {
        Exchange_QX_Helper::share()->checkRecord();
        showPage(Page::Records);
    });
    QX_updateInfo();
    updatePrizeShowInfo();
    addChild(make<ListArrows>(widget<ListView>("ListView_Prize"), widget("Btn_ScrollLeft"), widget("Btn_ScrollRight")));
    showPage(Page::Prizes);
    observe("ExchangeSuccess", &Exchange_QX_Dialog::QX_exchangeSuccess);
    observe("ExchangeError", &Exchange_QX_Dialog::QX_exchangeError);
    // Comes after both observers are registered, so that an outcome notified from here on is
    // heard.
    Exchange_QX_Helper::share()->checkRecord();
    QX_display(true);
}

// Calling this with the page already shown is useful too: for Records it rebuilds the rows from
// the model's present list.
void Exchange_QX_Dialog::showPage(Page page) {
    m_page = page;
    for (const char* name : {"ListView_Prize", "Btn_Help", "Btn_Record"}) show(name, page == Page::Prizes);
    for (const char* name : {"Record", "RecordTitle"}) show(name, page == Page::Records);
    show("help", page == Page::Help);
    show("Btn_Exchange", page != Page::Prizes);
    if (page == Page::Records) updateRecords();
}

void Exchange_QX_Dialog::QX_updateInfo() {
    ui::setText(widget("Panel_ID"), "id", JniSink::getIDFA());
    setText("RScore", Exchange_QX_Helper::share()->getRScore());
}

void Exchange_QX_Dialog::updatePrizeShowInfo() {
    auto* list = widget<ListView>("ListView_Prize");
    // The list is emptied first because this also runs after a purchase, when the old cards are
    // still in it.
    list->removeAllItems();
    for (const int prize : prizesOfChannel()) list->addItem(createPrizeCard(prize));
}

Widget* Exchange_QX_Dialog::createPrizeCard(int prize) {
    Widget* card = root()->instantiate("Prize");
    card->setName(formatText("Btn_%d", prize));
    showExchangeOffer(card, prize);
    ui::show(card, "Recommend", Exchange_QX_Helper::getExchangePrize(prize).bRecommend);
    ui::show(card, "Selling", Exchange_QX_Helper::getExchangePrize(prize).bSelling);

    auto* button = card->get<Button>("Change");
    // The layout's name "Change" serves for the lookup above, so the button is renamed only after
    // it.
    button->setName(formatText("Btn_%d_Change", prize));
    for (Widget* target : {card, static_cast<Widget*>(button)}) {
        ui::onTap(target, [this, prize] { openExchangeTel(prize); });
    }
    // The card and its button share one tap action, so both have to be blocked to keep an owned
    // cannon from being ordered again.
    if (isOwnedCannon(prize)) {
        card->setTouchable(false);
        button->setAvailable(false);
        button->setText("已拥有");
    }
    return card;
}

void Exchange_QX_Dialog::updateRecords() {
    const std::vector<ExchangeRecord>& records = Exchange_QX_Helper::share()->records();
    auto* list = widget<ListView>("Record");
    list->removeAllItems();
    // The last record goes on top: a, b, c is listed as c, b, a.
    for (const ExchangeRecord& record : std::views::reverse(records)) list->addItem(createRecordRow(record));
    show("NoRecord", records.empty());
}

Widget* Exchange_QX_Dialog::createRecordRow(const ExchangeRecord& record) {
    Widget* row = root()->instantiate("Order");
    ui::setText(row, "time", record.strTime);
    ui::setText(row, "type", Exchange_QX_Helper::getExchangePrize(record.iType).strTitle);
    ui::setText(row, "order", record.strNum);
    ui::setText(row, "tel", record.strTel);

    // An unsent order shows a send button in place of its state. For the rest, Completed has its
    // own text and any other state reads as accepted.
    const bool unsent = record.iState == ExchangeState::Created;
    const bool completed = record.iState == ExchangeState::Completed;
    ui::setText(row, "state",
                FileString::getStringByID(completed ? StringId::kOrderCompleted : StringId::kOrderAccepted));
    ui::show(row, "state", !unsent);
    ui::show(row, "Btn_Send", unsent);
    ui::show(row, "Btn_Delete", Exchange_QX_Helper::share()->mayDelete(record));
    // The record is not passed on, here or when deleting: the model finds the unsent order itself.
    // mayPlaceOrder refuses a new order while one is unsent.
    ui::onTap(row, "Btn_Send", [] { Exchange_QX_Helper::share()->sendExchange(); });
    ui::onTap(row, "Btn_Delete", [this] { askToDeleteOrder(); });
    return row;
}

void Exchange_QX_Dialog::askToDeleteOrder() {
    Pop_QX_Dialog::createOkAndCancel(this, FileString::getStringByID(StringId::kConfirmDeleteOrder), [this] {
        Pop_QX_Dialog::QX_DialogConfirm();
        // The order is deleted before the page is shown again, because showPage rebuilds the rows
        // from what the model then holds.
        Exchange_QX_Helper::share()->deleteUnsentOrder();
        showPage(Page::Records);
    });
}

void Exchange_QX_Dialog::openExchangeTel(int prize) {
    // An unsent order is reported before a lack of score, and no dialog opens in either case.
    if (!mayPlaceOrder()) return;
    Exchange_QX_Helper* exchange = Exchange_QX_Helper::share();
    if (!exchange->checkExchange(prize)) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kNotEnoughRScore));
    } else if (Exchange_QX_Helper::offersCannonsOnly()) {
        openDialogIn<ExchangeScore_QX_Dialog>(this, prize)->setTag(kOrderDialogTag);
    } else {
        // The kind is set before the dialog opens, because the dialog hands over just the prize
        // and the phone number.
        exchange->SetExchangeType(ExchangeKind::Purchase);
        openDialogIn<ExchangeTel_QX_Dialog>(this, prize)->setTag(kOrderDialogTag);
    }
}

void Exchange_QX_Dialog::QX_exchangeSuccess() {
    removeChildByTag(kOrderDialogTag);
    postNotification("onChangeRCount");
    QX_updateInfo();
    // The player stays on the current page; if that is Records, the call also redraws the orders.
    showPage(m_page);
    if (Exchange_QX_Helper::offersCannonsOnly()) {
        // The cards are rebuilt because createPrizeCard decides whether a cannon is owned at the
        // moment it makes the card.
        updatePrizeShowInfo();
        Pop_QX_Dialog::QX_createSimpleMsg("兑换成功!");
    } else {
        Pop_QX_Dialog::QX_createSimpleMsg("您的兑换提交成功,客服会在1-5个工作日内发放奖励!");
    }
}

// A number other than zero is reported as a problem with the account, zero as a balance that
// differs from the server's. The score label is refreshed in both cases.
void Exchange_QX_Dialog::QX_exchangeError(const Notification& error) {
    removeChildByTag(kOrderDialogTag);
    Pop_QX_Dialog::QX_createSimpleMsg(error.number() != 0 ? "兑换失败,账号存在异常,请联系客服"
                                                          : "检测到话券与服务器不一致");
    QX_updateInfo();
}
