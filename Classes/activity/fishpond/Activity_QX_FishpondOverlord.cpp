/*
 * Shows the ponds, the stakes and the state of the current cycle, and passes the player's actions
 * to the model. Taps on a pond or a stake change just the page's own choice; the invest button
 * hands that choice to the model, which talks to the service. The model announces its changes by
 * notification, and the page answers by redrawing itself wholly from the model. A win is collected
 * in one step that marks the prize, credits the coins and then shows them.
 */
#include "activity/fishpond/Activity_QX_FishpondOverlord.h"

#include "activity/fishpond/Acitvity_QX_FishpondOverlordRank.h"
#include "activity/fishpond/Activity_QX_FishpondOverlordHelper.h"
#include "activity/page/PageWidgets.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/Format.h"
#include "lobby/prize/PrizeDisplay.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

using Ponds = Activity_QX_FishpondOverlordHelper;

// Stakes are open until the service has accepted one in this cycle or the draw day has begun. The
// buttons for ponds, stakes and investing all depend on this.
bool takesStakes() {
    return !Ponds::share()->GetIsSendFinish() && !Ponds::share()->GetIsGetPrizeTime();
}

void toast(std::string_view text) {
    Pop_QX_Dialog::QX_createSimpleMsg(text);
}

}  // namespace

void Activity_QX_FishpondOverlord::onEnter() {
    if (!enterWithLayout(kLayout)) return;
    onTapEach("Btn_Fishpond_", 1, Ponds::kPonds, [this](int pond) { QX_setFishpondNumb(pond); });
    onTapEach("Btn_FishTicket_", 1, Ponds::kStakes, [this](int stake) { QX_setFishTicket(stake); });
    onTap("Btn_Invest", [this] { invest(); });
    onTap("Btn_GetAward", [this] { collect(); });
    onTap("Btn_Rank", [this] { openDialogIn<Acitvity_QX_FishpondOverlordRank>(this); });
    // The labels come from the model's tables, so prices and prizes are changed there: stake 2
    // shows 50 tickets and winnings of 800000 coins.
    for (int stake = 1; stake <= Ponds::kStakes; ++stake) {
        Widget* button = widget(page::numbered("Btn_FishTicket_", stake));
        ui::setText(button, "Tickets", page::numbered("x", Ponds::ticketsOfStake(stake)));
        ui::setText(button, "Winnings", "赢" + page::inTenThousands(Ponds::winningsOfStake(stake)) + "金币");
    }
    startCountdown();
    QX_UpdateFishpondOverlordUI();
    observe("QX_UpdateFishpondOverlordUI", [this] {
        QX_UpdateFishpondOverlordUI();
        updateHints();
    });
}

void Activity_QX_FishpondOverlord::QX_UpdateActivityTime() {
    showCountdown(Ponds::share()->QX_GetCountDown());
}

// The choice follows the model, which forgets a stake that failed.
void Activity_QX_FishpondOverlord::QX_UpdateFishpondOverlordUI() {
    // Each widget is set from the model on every call, with nothing kept from the last one, so
    // this may run at any time and in any state of the cycle.
    const Ponds* ponds = Ponds::share();
    const int winner = ponds->GetPrizeFishpondID();
    show("Image_ThisTime", !ponds->GetIsGetPrizeTime());
    show("Image_NextTime", ponds->GetIsGetPrizeTime());
    setText("Label_FishPongNumb", winner == 0 ? "尚未开奖" : formatText("%d号鱼塘", winner));
    setText("Label_Ticket", ponds->GetFishTicketCount());
    // Available for a win not yet collected. After collecting, the button stays visible but
    // disabled, with its text changed.
    widget("Btn_GetAward")->setAvailable(ponds->GetPrizeInfo() == kPondWon);
    setText("Btn_GetAward", ponds->GetPrizeInfo() == kPondCollected ? "已领奖" : "领奖");
    widget("Btn_Invest")->setAvailable(takesStakes());
    setText("Btn_Invest", ponds->GetIsSendFinish() ? "已投资" : "投资");

    // These two set m_pond and m_stake, which the loop below reads to place the sign, so they must
    // come first.
    QX_setFishpondNumb(ponds->GetInvestFishpondID());
    QX_setFishTicket(ponds->GetInvestTicketCount());
    for (int pond = 1; pond <= Ponds::kPonds; ++pond) {
        Widget* sign = widget(page::numbered("Image_sign_", pond));
        sign->setVisible(ponds->GetIsSendFinish() && pond == m_pond);
        ui::setText(sign, "Label_score_0", Ponds::ticketsOfStake(m_stake));
        show(page::numbered("Winner_", pond), pond == winner);
    }
}

void Activity_QX_FishpondOverlord::QX_setFishpondNumb(int pond) {
    m_pond = pond;
    for (int each = 1; each <= Ponds::kPonds; ++each) {
        Widget* button = widget(page::numbered("Btn_Fishpond_", each));
        // The chosen pond does not take another tap, and no pond does once stakes are closed.
        button->setTouchable(takesStakes() && each != pond);
        ui::show(button, "Chosen", each == pond);
    }
}

void Activity_QX_FishpondOverlord::QX_setFishTicket(int stake) {
    m_stake = stake;
    for (int each = 1; each <= Ponds::kStakes; ++each) {
        Widget* button = widget(page::numbered("Btn_FishTicket_", each));
        button->setTouchable(takesStakes() && each != stake);
        button->setBright(each != stake);
    }
}

// Checks the choice in the order in which the player makes it, pond, stake, then tickets, so that
// a single message names the first thing that is lacking.
void Activity_QX_FishpondOverlord::invest() {
    if (m_pond == 0) return toast("请选择鱼塘！");
    if (m_stake == 0) return toast("请选择夺宝券数量！");
    if (Ponds::share()->GetFishTicketCount() < Ponds::ticketsOfStake(m_stake)) return toast("夺宝券不足！");
    // Disabled before the request goes out, so a second tap cannot follow while the reply is
    // pending. The reply, good or bad, makes the model announce a change, and the redraw sets the
    // button anew.
    widget("Btn_Invest")->setAvailable(false);
    Ponds::share()->SetInvestInfo(m_pond, m_stake);
}

void Activity_QX_FishpondOverlord::collect() {
    // Opened before the prize is marked and the coins are credited, so that both saves belong to
    // one claim. Saved apart, an interruption between them could leave a prize marked without its
    // coins.
    engine::SaveTogether claim(true);
    // Zero means that nothing was there to collect; the page is then just redrawn.
    if (const int coins = Ponds::share()->collectWinnings()) {
        FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(coins);
        // Shown a frame later, once the winnings and the pond's emptied stakes are on the disk.
        landThenShow(claim, [coins] {
            // Runs after collect has returned, which is why the amount is captured by value.
            flyOwnCoins(coins);
            toast("恭喜中奖！获得" + page::inTenThousands(coins) + "金币奖励！");
        });
    }
    QX_UpdateFishpondOverlordUI();
    updateHints();
}
