/*
 * Draws the summary of the new player's week from Week and handles the claim of its final prize.
 * Every redraw goes through updateNewPlayResult_QX_Layer, which works out the lucky number, its
 * count of days and the coins, and leaves each day's column to showDay. A claim passes from the
 * button to a confirmation, then as a request to the lobby server, and the reply brings the prize
 * pop-up and another redraw.
 */
#include "activity/newplayer/NewPlayResult_QX_Layer.h"

#include "activity/page/ActivityPage.h"
#include "activity/page/PageWidgets.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

using Week = NewPlayerActive_QX_Helper;

// The value is the number in the ball's picture name, so kLucky loads
// Img_NewPlayActiveLayer_Ball_1.png. Reordering the entries would swap the pictures.
enum BallLook { kDrawn, kLucky, kUndrawn };

void showBall(Image* ball, BallLook look, int number) {
    ball->setPicture(formatText("Img_NewPlayActiveLayer_Ball_%d.png", static_cast<int>(look)));
    ui::show(ball, "Number", look != kUndrawn);
    ui::setText(ball, "Number", number);
}

// Walks the prize table until getNewPlayerPrize gives null. A count of days without a row is worth
// 0 coins, which the caller takes to mean that there is no prize.
int coinsForDays(int sameDays) {
    for (int i = 0; const NewPlayerPrize* prize = Week::getNewPlayerPrize(i); ++i) {
        if (prize->iSameDays == sameDays) return prize->iScore;
    }
    return 0;
}

}  // namespace

void NewPlayResult_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_NewPlayResultLayer.json")) return;
    onTap("Btn_NewPlay_Close", [this] { destroy(); });
    onTap("Btn_GetPrize", [this] {
        Pop_QX_Dialog::createOkAndCancel(this, FileString::getStringByID(StringId::kConfirmNewPlayerPrize),
                                         [this] { QX_DialogConfirm(); });
    });
    // Comes before the redraw, which reads GetTaskFinish to choose the state of the claim button.
    Week::share()->QX_CheckTaskFinish();
    updateNewPlayResult_QX_Layer();
    QX_display(true);
}

void NewPlayResult_QX_Layer::updateNewPlayResult_QX_Layer() {
    const Week* week = Week::share();
    const int luckyNumber = week->GetMaxSameNum();
    const int sameDays = week->GetMaxNumCount();
    for (int day = 0; day < Week::kDayCount; ++day) {
        showDay(day, luckyNumber);
        // The row fills from the left: with 3 matching days, Same_0 to Same_2 show the lucky
        // number and the rest stay blank.
        showBall(widget<Image>(page::numbered("Same_", day)), day < sameDays ? kLucky : kUndrawn, luckyNumber);
    }
    const int coins = coinsForDays(sameDays);
    setText("Label_Prize", page::inTenThousands(coins));
    // A finished week that earns no coins is shown as Open, so the button cannot be tapped for an
    // empty prize. The cast below needs RewardStatus to number its states as showClaim's tier
    // statuses do.
    const bool forfeited = coins == 0 && week->GetTaskFinish() == RewardStatus::Claimable;
    page::showClaim(widget<Button>("Btn_GetPrize"),
                    static_cast<int>(forfeited ? RewardStatus::Open : week->GetTaskFinish()));
}

// A day counts once, so only its first ball of the lucky number is marked.
void NewPlayResult_QX_Layer::showDay(int day, int luckyNumber) {
    // The layout numbers the day columns from 1, but the balls in them and the Same_ row from 0.
    Widget* column = widget(page::numbered("Day_", day + 1));
    bool marked = false;
    for (int i = 0; i < Week::kTasksPerDay; ++i) {
        const NewPlayerInfo& task = *Week::share()->getNewPlayerInfo(day * Week::kTasksPerDay + i);
        BallLook look = task.cbStatus == RewardStatus::Claimed ? kDrawn : kUndrawn;
        // The exchange stands last so that only a drawn ball with the lucky number uses up the
        // mark. With lucky number 4, a day of 4, 7, 4 shows lucky, drawn, drawn.
        if (look == kDrawn && task.iPrizeNum == luckyNumber && !std::exchange(marked, true)) look = kLucky;
        showBall(column->get<Image>(page::numbered("Ball_", i)), look, task.iPrizeNum);
    }
}

void NewPlayResult_QX_Layer::QX_DialogConfirm() {
    Pop_QX_Dialog::RemovePopDialog();
    // The request names no amount; the coins in the pop-up come from the server's reply.
    QX_sendLobbyData(LobbyRequest::NewPlayerPrize, NewPlayerPrizeRequest{.finalPrize = true});
}

bool NewPlayResult_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* claim = data.as<NewPlayerPrizeReply>();
    if (sub != LobbyReply::NewPlayerPrize || !claim) return false;
    // A reply that is not for the final prize opens no pop-up, but still redraws the balls below.
    if (claim->finalPrize) {
        openDialogIn<GetSeaPrize_QX_Layer>(this, std::vector<SeaPrizeInfo>{{kPrizeCoins3, claim->coins}});
        ActivityPage::updateHints();
    }
    updateNewPlayResult_QX_Layer();
    return false;
}
