/*
 * Shows the month's sign-in calendar with its streak and total prizes, and sends the player's
 * claims to the server. The sign-in helper holds the state that is drawn: QX_UpdateDailyLand
 * redraws the whole layer from it, on entering and after each sign-in or make-up reply. A tap
 * changes nothing here by itself; it sends a request or opens a dialog, and the reply leads to the
 * prize animation and the next redraw. Drawing also writes back to the helper which day is today
 * and which have passed.
 */
#include "lobby/signin/DailyLand_QX_Layer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/advert/ADPop_QX_Dialog.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "lobby/signin/TotalSign_QX_Layer.h"
#include "model/common/Calendar.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"
#include "store/offers/RetroActive_QX_Layer.h"

using namespace engine;

namespace {

constexpr std::string_view kLayout = "Tidelorn_DailyLand.json";
constexpr char kCloseButton[] = "Btn_DailyLandLayer_Close_X";
constexpr char kSignButton[] = "Btn_DailyLandLayer_DailySign";
constexpr char kMakeUpButton[] = "Btn_DailyLandLayer_RetroActive";

// The streaks have marks of their own from the second to the sixth prize; the last one has a bar.
constexpr int kFirstMarkedStreak = 1;
constexpr int kLastMarkedStreak = 5;
constexpr int kBarredStreak = 6;

constexpr int kStreakPulseTag = 7;
constexpr int kTotalPulseTag = 12;
constexpr float kPulseSeconds = 0.3f;

constexpr Color kClaimedStreak{190, 190, 190};
constexpr Color kClaimedTotal = ui::kSpentTint;
constexpr Color kOpenCount{9, 138, 134};
constexpr Color kSignedCount{210, 108, 8};

constexpr char kOpenCell[] = "Cell_DailyLandLayer_NULL.png";
constexpr char kSignedCell[] = "Cell_DailyLandLayer_Sign.png";

// A week's cells show before the list has to scroll.
constexpr int kDaysInView = 6;

constexpr int kSignInStatistic = 1102;

constexpr Point kGemStart{570, 280};
constexpr Point kGemRise{0, 200};

struct PrizeIcon {
    int type;
    std::string_view picture;
    float scale;
};

// Every other prize is coins.
constexpr std::array kPrizeIcons{
    PrizeIcon{kPrizeDrill1, "Img_UserInfo_Dirll_1.png", 0.45f},
    PrizeIcon{kPrizeSubmarine0, "Img_UserInfo_Submarine_0.png", 0.6f},
    PrizeIcon{kPrizeSkillBag, "Img_UserInfo_SkillBag.png", 0.5f},
};
constexpr PrizeIcon kCoinIcon{kPrizeCoins0, "Img_DailyLandLayer_Gold_Icon.png", 1};

// Returns a reference into the constant tables, so it stays valid for as long as the caller likes.
const PrizeIcon& iconOf(int prizeType) {
    const auto* icon = std::ranges::find(kPrizeIcons, prizeType, &PrizeIcon::type);
    return icon == kPrizeIcons.end() ? kCoinIcon : *icon;
}

// Beats while there is something to claim; a beat that is stopped leaves the node at its own size.
void setPulse(Node* node, bool pulsing, int tag) {
    if (!pulsing) {
        // The size is reset only if this beat was running, so a node with a scale of its own keeps
        // it.
        if (node->hasAction(tag)) node->setScale(1);
        node->stopAction(tag);
        return;
    }
    // A beat that is already running goes on, so that a redraw does not make it start over.
    if (node->hasAction(tag)) return;
    node->runAction(
        act::forever(act::sequence({act::scaleTo(kPulseSeconds, 1.05f), act::scaleTo(kPulseSeconds, 0.95f)})), tag);
}

LocalTime serverDate() {
    return LocalTime::of(Date_QX_Helper::GetWebTime());
}

int monthDays(const LocalTime& date) {
    return DailyLand_QX_Helper::QX_GetMonthDay(date.year, date.month);
}

// Tells the player itself when the time is missing, so a caller has only to return.
bool hasServerTime() {
    if (Date_QX_Helper::GetWebTime() != 0) return true;
    Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kNoNetwork));
    return false;
}

// How full the bar towards the 10-day prize is, by the longest streak of the month: a third for each day past 7.
int streakBarPercent(int longestStreak) {
    constexpr int kBarStart = 7;
    constexpr int kBarEnd = 10;
    constexpr int kPercentPerDay = 33;
    // Full is a case of its own, since three steps of 33 would stop at 99.
    if (longestStreak >= kBarEnd) return 100;
    // 8 days give 33 and 9 give 66; 7 or fewer give 0, as the difference is not allowed below
    // zero.
    return std::max(longestStreak - kBarStart, 0) * kPercentPerDay;
}

// How far the list of days scrolls, in percent, so that today shows; in the first week it stays at the start.
int todayScrollPercent(int day, int monthDays) {
    // The test on the month's length also keeps the divisor below above zero.
    if (day <= kDaysInView || monthDays <= kDaysInView) return 0;
    // On the 20th of a 30-day month this is (2000 - 600) / 24 = 58; the last day gives exactly
    // 100.
    return (day * 100 - kDaysInView * 100) / (monthDays - kDaysInView);
}

}  // namespace

std::string_view DailyLand_QX_Layer::GetIconImgName(int prizeType) {
    return iconOf(prizeType).picture;
}

void DailyLand_QX_Layer::lookUpAhead() {
    Layout::lookUpAhead(kLayout);
}

void DailyLand_QX_Layer::onEnter() {
    Studio_QX_Layer::onEnter();
    if (!QX_setJsonFile(kLayout)) return;
    // One listener serves all the buttons: only the end of a touch counts, and each such touch
    // clicks before it is acted on.
    QX_addAllButtonListener(root(), [this](Widget* sender, TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        Sound_QX_Helper::sharedEngine()->playClick();
        QX_touchEvent(sender);
    });
    // Inside the free-coins hub the hub's own close button serves.
    show(kCloseButton, dynamic_cast<Scene*>(parent()) != nullptr);
    QX_UpdateDailyLand();
}

// Each button is told by its name, and the prizes by their tags.
void DailyLand_QX_Layer::QX_touchEvent(Widget* sender) {
    const std::string& name = sender->name();
    if (name == kCloseButton) {
        removeFromParent();
        // The sender is part of the layer just removed, so nothing may read it after this.
        return;
    }
    if (name == kSignButton) {
        if (!hasServerTime()) return;
        signToday();
    } else if (name == kMakeUpButton) {
        if (!hasServerTime()) return;
        openDialogIn<RetroActive_QX_Layer>(this);
    }

    // The sign and make-up buttons reach this point too, so their tags must lie outside both prize
    // ranges.
    const int tag = sender->tag();
    if (tag >= kFirstStreakTag && tag < kFirstStreakTag + DailyLand_QX_Helper::kStreakRewardCount) {
        // The request carries the button's tag as it is, not an index counted from the first
        // streak prize.
        QX_sendLobbyData(LobbyRequest::SignIn, SignInRequest{SignKind::Streak, static_cast<uint8_t>(tag)});
    } else if (tag >= kFirstTotalTag && tag < kFirstTotalTag + DailyLand_QX_Helper::kTotalRewardCount) {
        // Here the tag becomes an index from 0, which picks the page; the claim itself is left to
        // that dialog.
        openDialogIn<TotalSign_QX_Layer>(this, static_cast<TotalSign_QX_Layer::Page>(tag - kFirstTotalTag));
    }
}

// On channels with adverts the pop-up sends the request, once the player has chosen.
void DailyLand_QX_Layer::signToday() {
    if (Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising != 0) {
        openDialogIn<ADPop_QX_Dialog>(this, LobbyRequest::SignIn);
        return;
    }
    QX_sendLobbyData(LobbyRequest::SignIn, SignInRequest{SignKind::Today});
}

void DailyLand_QX_Layer::QX_UpdateDailyLand() {
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    // The calendar of an earlier month is reset before anything is drawn, or its signed days and
    // prizes would show in the new month.
    if (!calendar->CheckSignSameMonth()) calendar->RestDailyLand();
    updateStreakPrizes();
    updateTotalPrizes();
    updateCounters();
    // This stores today's and the missed days' marks in the helper, so it comes before UpdateBtn,
    // which asks the helper what can be signed or made up.
    QX_UpdateSignStatus();
    UpdateBtn();
}

void DailyLand_QX_Layer::updateStreakPrizes() {
    const DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    for (int i = 0; i < DailyLand_QX_Helper::kStreakRewardCount; ++i) {
        auto* button = root()->find<Widget>(formatText("Btn_Award_%d", i));
        // The first prize without its button, or without the figure or day on it, ends the loop,
        // and the later ones stay as they are.
        if (!button || !button->findByName("AtlasLabel_ScoreCount") || !button->findByName("Img_Day")) return;
        const RewardStatus status = calendar->QX_GetContinuSignTask(i).cbStatus;
        // Reached covers both a prize waiting to be claimed and one already claimed.
        const bool reached = status != RewardStatus::Open;
        if (i >= kFirstMarkedStreak && i <= kLastMarkedStreak) show(formatText("Img_Day_%d", i), reached);
        if (i == kBarredStreak) {
            widget<LoadingBar>(formatText("ProgressBar_Day_%d", i))
                ->setPercent(reached ? 100 : streakBarPercent(calendar->QX_GetMaxContinuDay()));
        }
        // The tint reaches the prize's figure and its day below the button.
        button->setColor(status == RewardStatus::Claimed ? kClaimedStreak : kWhite);
        // A tap sends the claim straight away, so the button takes touches only while there is
        // something to claim.
        button->setTouchable(status == RewardStatus::Claimable);
        setPulse(button, status == RewardStatus::Claimable, kStreakPulseTag);
    }
}

void DailyLand_QX_Layer::updateTotalPrizes() {
    const DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    for (int k = 0; k < DailyLand_QX_Helper::kTotalRewardCount; ++k) {
        // The same tag arithmetic as in QX_touchEvent, reversed: button k carries kFirstTotalTag +
        // k.
        auto* button = root()->childByTag<Widget>(kFirstTotalTag + k);
        if (!button) return;
        const RewardStatus status = calendar->QX_GetTotalSignTask(k).cbStatus;
        // A prize that is not yet earned still opens, to show what it will be.
        button->setTouchable(status != RewardStatus::Claimed);
        button->setColor(status == RewardStatus::Claimed ? kClaimedTotal : kWhite);
        setPulse(button, status == RewardStatus::Claimable, kTotalPulseTag);
    }
}

void DailyLand_QX_Layer::updateCounters() {
    const DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    setText("AtlasLabel_Month", serverDate().month);
    setText("AtlasLabel_MaxContinuDay", calendar->QX_GetMaxContinuDay());
    setText("AtlasLabel_MaxTotalDay", calendar->QX_GetMaxTotalDay());
}

// One item of the list for each day of the month, from the cell of the 1st on. Days that have passed unsigned are
// marked as missed here, so that they can be bought.
void DailyLand_QX_Layer::QX_UpdateSignStatus() {
    auto* list = root()->find<ListView>("ListView_31");
    Widget* first = list ? list->item(0) : nullptr;
    // The layout's first item is the pattern for the others, so without it no list can be built.
    if (!first) return;
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    int start = 0;
    while (start < DailyLand_QX_Helper::kCellCount && calendar->GetDailySignTask(start).iDate != 1) ++start;
    // If the 1st lies in cell 3, item 0 shows cell 3 and the 15th is item 14, cell 17. The
    // helper's cells must run on from there to the month's end.
    if (start == DailyLand_QX_Helper::kCellCount) return;

    const LocalTime today = serverDate();
    const int days = std::min(monthDays(today), 31);
    for (int j = 0; j < days; ++j) {
        const int cell = start + j;
        // A copy: a changed status reaches the helper only through SetDailySignStatus.
        DailySignInfo info = calendar->GetDailySignTask(cell);
        if (info.iDate == today.day && info.cbStatus == SignDayStatus::Ahead && !info.bFinish) {
            info.cbStatus = SignDayStatus::Today;
            calendar->SetDailySignStatus(cell, info.cbStatus);
        } else if (info.iDate < today.day &&
                   (info.cbStatus == SignDayStatus::Ahead || info.cbStatus == SignDayStatus::Today)) {
            // A day left at Today by an earlier redraw counts as well: marked on the 14th and not
            // signed, it becomes Past on the 15th.
            info.cbStatus = SignDayStatus::Past;
            calendar->SetDailySignStatus(cell, info.cbStatus);
        }

        Widget* item = list->item(j);
        if (!item) {
            // The clone brings along what the first item already shows, so everything that differs
            // by day is set below for each item. Later redraws find these items and reuse them.
            item = first->clone();
            list->addItem(item);
        }
        // The prize goes by the day's place in the month counted from 0, not by the helper's cell.
        const SeaPrizeInfo prize = DailyLand_QX_Helper::QX_GetNewSignPrizeInfo(j);
        const PrizeIcon& icon = iconOf(prize.type);
        ui::setText(item, "Label_Day", info.iDate);
        ui::setText(item, "Label_Count", prize.count);
        ui::setImage(item, "Img_Icon", icon.picture);
        item->get("Img_Icon")->setScale(icon.scale);

        // Today is lit even before it is signed; the sign mark itself appears only on finished
        // days.
        const bool lit = info.bFinish || info.iDate == today.day;
        if (auto* face = dynamic_cast<Image*>(item)) face->setPicture(lit ? kSignedCell : kOpenCell);
        ui::show(item, "Img_Sign", info.bFinish);
        item->get<Label>("Label_Count")->setTextColor(lit ? kSignedCount : kOpenCount);
    }
    while (list->itemCount() > static_cast<size_t>(days)) list->removeItem(list->itemCount() - 1);

    // Only the first complete redraw scrolls, so that a later one does not pull the list away from
    // where the player has moved it. The early returns above leave the flag set for the next
    // attempt.
    if (std::exchange(m_bFirstShow, false)) scheduleOnce(&DailyLand_QX_Layer::jumpToToday, 0);
}

void DailyLand_QX_Layer::UpdateBtn() {
    const DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    auto* sign = widget(kSignButton);
    auto* makeUp = widget(kMakeUpButton);
    const bool canSign = calendar->CheckDailySign();
    // Signing today goes first: the make-up button replaces the sign button only when today cannot
    // be signed and an earlier day was missed. If neither holds, the sign button stays, grey.
    const bool missed = !canSign && calendar->CheckForgetSign();
    sign->setShown(!missed);
    sign->setTouchable(canSign);
    // Signed today with no day missed: a grey button that takes no touches.
    sign->setColor(canSign || missed ? kWhite : ui::kSpentTint);
    sign->setBright(canSign || missed);
    makeUp->setShown(missed);
    makeUp->setTouchable(missed);
}

void DailyLand_QX_Layer::jumpToToday() {
    const LocalTime today = serverDate();
    if (auto* list = root()->find<ListView>("ListView_31"))
        list->scrollToPercent(static_cast<float>(todayScrollPercent(today.day, monthDays(today))));
}

bool DailyLand_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    // May be null; then no prize is shown and nothing is counted, but the calendar is still
    // redrawn.
    const auto* reply = data.as<SignInReply>();
    if (sub == LobbyReply::SignIn) {
        // The dialog of a total prize celebrates its own.
        if (reply && reply->kind != SignKind::Total) {
            PanStatistics_QX_Helper::share()->QX_useFunction(kSignInStatistic, reply->coins);
            onPrizeArrived(*reply);
        }
        QX_UpdateDailyLand();
        // A sign-in gives false although it was handled here, while a make-up gives true.
        return false;
    }
    if (sub == LobbyReply::MakeUpSignIn) {
        if (reply) onPrizeArrived(*reply);
        QX_UpdateDailyLand();
        return true;
    }
    return false;
}

void DailyLand_QX_Layer::onPrizeArrived(const SignInReply& reply) {
    // Coins and the skill pack are independent: a reply may set off both animations, one or
    // neither.
    if (reply.coins > 0) flyOwnCoins(reply.coins);
    if (reply.reserved > 0) getSkillPackAni();
    // Sent whatever the prize was, so that the active screen can bring its own display up to date.
    Socket_QX_Sink::updateActiveFreeFlag();
}

void DailyLand_QX_Layer::getSkillPackAni() {
    Sprite* gem = addAt(Sprite::create("GemPay.png"), kGemStart);
    // The gem rises 200 in 0.4 seconds, sinks back in 0.7 and then removes itself, so nobody has
    // to keep a pointer to it.
    gem->runAction(act::sequence({act::moveBy(0.4f, kGemRise), act::moveBy(0.7f, {-kGemRise.x, -kGemRise.y}),
                                  act::delay(0), act::removeSelf()}));
}
