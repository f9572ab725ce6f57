/*
 * Shows one chosen day of the new player's week and lets the player claim, buy or catch up. The
 * tasks, the chosen day and today's index live in NewPlayerActive_QX_Helper; the page reads them
 * afresh in UpdateActivity_QX_NewPlay, which the day tabs, the payment notices and a new day all
 * lead to. A claim is sent to the lobby, and its reply starts the draw animation, after which the
 * page and its hints are refreshed. Days count from 0 in the helper and from 1 in the names of the
 * tabs.
 */
#include "activity/newplayer/Activity_QX_NewPlay.h"

#include "activity/newplayer/NewPlayInfo_QX_Layer.h"
#include "activity/newplayer/NewPlayResult_QX_Layer.h"
#include "activity/page/PageWidgets.h"
#include "engine/render/Pictures.h"
#include "engine/render/Text.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/widgets/Layout.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/common/Calendar.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/prizes/GoodsKind.h"
#include "server/protocol/LobbyRecords.h"
#include "store/offers/FirstPay_QX_Dialog.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;

namespace {

using Week = NewPlayerActive_QX_Helper;

constexpr int kOfferPrice = 12;
constexpr int kMakeUpCoins = 144000;
constexpr int kRedrawCoins = 121200;
constexpr int kPayEntrance = 7;
constexpr int kFirstPayEntrance = 1;
constexpr int kRedrawEntrance = 9;

// Counted from 0, so this is the fifth group of kTaskLooks, the one with the task to raise the
// medal level.
constexpr int kMedalDay = 4;
// Lets showTask find and remove the animation that QX_NewPlayerPrizeAni added.
constexpr int kDrawTag = 11;
constexpr float kDrawSeconds = 1.2f;
constexpr float kDrawScale = 0.7f;

struct TaskLook {
    const char* icon;
    const char* text;
};

constexpr TaskLook kPayAny{"cart", "任意充值一次"};
// The style of the tasks' texts in the layout.
constexpr std::string_view kTaskTextStyle = "body";

// By task row, one day to a group.
constexpr std::array<TaskLook, Week::kTaskCount> kTaskLooks{{
    {"calendar", "完成每日签到"},
    {"cannon", "用100倍以上的炮捕获一条鱼"},
    {"skill_freeze", "使用冰封、追踪、禁炮各一次"},
    {"torpedo_rusty", "使用一枚生锈鱼雷"},

    {"medal", "完成10个勋章任务"},
    {"gift", "在商城领取一次午间礼包"},
    {"clock", "领取3次在线奖励"},
    {"gift_gold", "购买首充礼包或商城礼包"},

    {"medal", "完成20个勋章任务"},
    {"pencil", "修改一次昵称"},
    {"wheel", "参与一次奖券抽奖"},
    kPayAny,

    {"medal", "完成30个勋章任务"},
    {"lifebuoy", "领取一次救济金"},
    {"arena", "参加一场竞技场比赛"},
    kPayAny,

    {"drill_bronze", "完成一次探宝"},
    {"crown", "提升勋章等级"},
    {"target", "在近海探险捕获首领"},
    kPayAny,

    {"fish", "在远洋寻宝捕获20条鱼"},
    {"torpedo_silver", "使用一枚白银鱼雷"},
    {"gift_purple", "在商城领取一次晚间礼包"},
    kPayAny,

    {"medal", "完成40个勋章任务"},
    {"target", "在远洋寻宝捕获首领"},
    {"submarine_small", "召唤一艘初级潜艇"},
    kPayAny,
}};

struct ButtonLook {
    const char* picture;
    bool usable;
};

// The order of the tests decides the picture. A future day is locked whatever its status; a
// claimed task of a past day still shows as claimed, while any other task of a past day shows as
// missed. Past the third test the day is today, where a claimable task or an open purchase task
// can be pressed.
ButtonLook buttonOf(const NewPlayerInfo& task, int shownDay, int today) {
    if (shownDay > today) return {"Img_HolidayActiveLayer_Status_0.png", false};
    if (task.cbStatus == RewardStatus::Claimed) return {"Img_HolidayActiveLayer_Status_2.png", false};
    if (shownDay < today) return {"Img_HolidayActiveLayer_Status_3.png", false};
    if (task.cbStatus == RewardStatus::Claimable) return {"Btn_HolidayActiveLayer_Prize.png", true};
    if (task.iType == NewPlayerTask::PayAny) return {"Btn_HolidayActiveLayer_Buy.png", true};
    if (task.iType == NewPlayerTask::PayFirst) return {"Btn_HolidayActiveLayer_BuyBag.png", true};
    return {"Img_HolidayActiveLayer_Status_1.png", false};
}

// Turns a cell of the chosen day into a row of the whole week: with four tasks a day, cell 1 of
// day 2 is row 2 * 4 + 1 = 9.
int shownRow(int cell) {
    return Week::share()->GetDayDex() * Week::kTasksPerDay + cell;
}

// A task that is finished but not yet claimed is no longer open and does not count here.
bool hasOpenTask(int day) {
    for (int task = 0; task < Week::kTasksPerDay; ++task) {
        if (Week::share()->getNewPlayerInfo(day * Week::kTasksPerDay + task)->cbStatus == RewardStatus::Open)
            return true;
    }
    return false;
}

}  // namespace

// Builds the icon names just as showTask does; if the two differ, the wrong pictures are looked up
// ahead.
void Activity_QX_NewPlay::lookUpAhead() {
    const TextStyle style = Layout::textStyle(kTaskTextStyle);
    for (const TaskLook& look : kTaskLooks) {
        Pictures::find(formatText("icon_%s.png", look.icon));
        layOutText(look.text, style);
    }
}

void Activity_QX_NewPlay::onEnter() {
    // Set before the layout is loaded; pressTask changes it when the first purchase pack is
    // wanted.
    PanStatistics_QX_Helper::share()->setSub1ID(kPayEntrance);
    if (!enterWithLayout(kLayout)) return;
    bindButtons();
    // These notices can change what there is to claim, so the hints are refreshed along with the
    // page.
    for (const char* name : {"NewPlayer_PayAny", "NewPlayer_RetroActiveFinish", "NewPlayer_FreshenFinish"}) {
        observe(name, &Activity_QX_NewPlay::refreshWithHints);
    }
    showPeriod();
    UpdateActivity_QX_NewPlay();
    followDays();
}

void Activity_QX_NewPlay::bindButtons() {
    onTapEach("Btn_Day_", 1, Week::kDayCount, [this](int day) {
        // The tabs are numbered from 1, the helper's days from 0.
        Week::share()->SetDayDex(day - 1);
        UpdateActivity_QX_NewPlay();
    });
    onTapEach("Btn_Status_", 0, Week::kTasksPerDay - 1, [this](int cell) { pressTask(cell); });
    // The two offers share a price but differ in goods, coins and pay type, and the redraw reports
    // an entrance of its own.
    onTap("Btn_RetroActive", [this] {
        QX_pay_unify(GoodsKind::NewPlayerMakeUp, kOfferPrice, kMakeUpCoins, PayMethod::Default,
                     PayType::NewPlayerMakeUp);
        PanStatistics_QX_Helper::share()->setSub2ID(kPayEntrance);
    });
    onTap("Btn_Freshen_11", [this] {
        QX_pay_unify(GoodsKind::NewPlayerRedraw, kOfferPrice, kRedrawCoins, PayMethod::Default,
                     PayType::NewPlayerRedraw);
        PanStatistics_QX_Helper::share()->setSub2ID(kRedrawEntrance);
    });
    onTap("Btn_GetPrize11", [this] { openDialogIn<NewPlayResult_QX_Layer>(this); });
    onTap("Btn_Info_11", [this] { openDialogIn<NewPlayInfo_QX_Layer>(this); });
}

void Activity_QX_NewPlay::showPeriod() {
    const int64_t start = Week::share()->GetNewPlayerTime();
    const LocalTime first = LocalTime::of(start);
    // The last day is included, so one day less than the count is added: a week of seven days from
    // the 1st ends on the 7th.
    const LocalTime last = LocalTime::of(start + (Week::kDayCount - 1) * kActivityDaySeconds);
    setText("Label_Date", FileString::format(StringId::kActivityPeriod, first.month, first.day, last.month, last.day));
}

void Activity_QX_NewPlay::UpdateActivity_QX_NewPlay() {
    Week* week = Week::share();
    // A medal level gained before its day came counts too.
    if (week->QX_GetNewPlayerTaskTheDay() == kMedalDay && MedalLevel_QX_Helper::share()->QX_getMedalLevel() > 0) {
        // Done before the cells are drawn, so that a task finished by this check already shows its
        // new status below.
        week->QX_CheckNewPayerTask(NewPlayerTask::ReachMedalLevel);
    }
    bool missed = false;
    for (int cell = 0; cell < Week::kTasksPerDay; ++cell) {
        showTask(cell);
        missed |= week->IsRetroActive(cell);
    }
    showDays();
    show("Btn_RetroActive", missed);
    // The redraw is offered for a day that has come and has no open task left; tasks waiting to be
    // claimed do not hold it back.
    show("Btn_Freshen_11", week->GetDayDex() <= week->QX_GetNewPlayerTaskTheDay() && !hasOpenTask(week->GetDayDex()));
}

void Activity_QX_NewPlay::refreshWithHints() {
    UpdateActivity_QX_NewPlay();
    updateHints();
}

// Sets up the whole cell again, including what the draw animation hid, so it can be called at any
// time.
void Activity_QX_NewPlay::showTask(int cell) {
    const Week* week = Week::share();
    const int row = shownRow(cell);
    const NewPlayerInfo& task = *week->getNewPlayerInfo(row);
    const int target = Week::getTaskTarget(row);
    // While a task is open, iCount holds what is still to do: with a target of 3 and iCount at 1
    // the cell shows 2/3. In the other states the progress is shown as full.
    const int done = task.cbStatus == RewardStatus::Open ? target - task.iCount : target;

    Widget* line = widget(page::numbered("Cell_", cell));
    // A refresh during the draw ends the animation here, and the ball and the button are shown
    // again further down.
    line->removeChildByTag(kDrawTag);
    ui::setImage(line, "Task", formatText("icon_%s.png", kTaskLooks[row].icon));
    ui::setText(line, "Word_Info", kTaskLooks[row].text);
    ui::setText(line, "Progress", formatText("%d/%d", done, target));
    ui::show(line, "Image_Icon");
    ui::show(line, "Img_Ball", task.cbStatus == RewardStatus::Claimed);
    ui::setText(line, "AtlasLabel_PrizeNum", task.iPrizeNum);

    const ButtonLook look = buttonOf(task, week->GetDayDex(), week->QX_GetNewPlayerTaskTheDay());
    auto* button = line->get<Button>(page::numbered("Btn_Status_", cell));
    button->setShown(true);
    button->setPicture(look.picture);
    button->setTouchable(look.usable);
}

void Activity_QX_NewPlay::showDays() {
    const Week* week = Week::share();
    for (int day = 0; day < Week::kDayCount; ++day) {
        Widget* tab = widget(page::numbered("Btn_Day_", day + 1));
        // The chosen day's own tab is disabled, since pressing it would change nothing.
        tab->setAvailable(day != week->GetDayDex());
        // Marks past days with open tasks; today's open tasks can still be done and get no mark.
        ui::show(tab, "Image_Mark", day < week->QX_GetNewPlayerTaskTheDay() && hasOpenTask(day));
        ui::show(tab, "Today", day == week->QX_GetNewPlayerTaskTheDay());
    }
}

// buttonOf lets through claimable tasks and, while open, the two kinds of purchase task. So a task
// that is not open is a claim, and an open one leads to a shop.
void Activity_QX_NewPlay::pressTask(int cell) {
    const NewPlayerInfo& task = *Week::share()->getNewPlayerInfo(shownRow(cell));
    if (task.cbStatus != RewardStatus::Open) {
        // Nothing is changed here; the cell moves on when the reply reaches QX_onLobbyDataEvent.
        QX_sendLobbyData(LobbyRequest::NewPlayerPrize, NewPlayerPrizeRequest{.index = shownRow(cell)});
        return;
    }
    const bool wantsPack = task.iType == NewPlayerTask::PayFirst;
    PanStatistics_QX_Helper::share()->setSub1ID(wantsPack ? kFirstPayEntrance : kPayEntrance);
    // The first purchase pack is offered while getFirstOne() is false; otherwise the same task
    // leads to the store.
    if (wantsPack && !VipLevel_QX_Helper::share()->getFirstOne()) {
        openDialogIn<FirstPay_QX_Dialog>(this);
    } else {
        openDialogIn<Store_QX_Dialog>(this);
    }
}

// The reply carries the row of the week, and the remainder gives its cell: row 9 is cell 1. The
// final prize belongs to no cell and is passed over. The result is false even for a reply that was
// used.
bool Activity_QX_NewPlay::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* claim = data.as<NewPlayerPrizeReply>();
    if (sub == LobbyReply::NewPlayerPrize && claim && !claim->finalPrize) {
        QX_NewPlayerPrizeAni(claim->index % Week::kTasksPerDay);
    }
    return false;
}

// Hides the ball and the button, so the task cannot be pressed during the draw, and plays the
// animation in the ball's place. The refresh after 1.2 seconds removes it and brings both back
// with the new status.
void Activity_QX_NewPlay::QX_NewPlayerPrizeAni(int cell) {
    Widget* line = widget(page::numbered("Cell_", cell));
    ui::show(line, "Image_Icon", false);
    ui::show(line, page::numbered("Btn_Status_", cell), false);
    auto* draw = Skeleton::create("xdttb", "Animation14");
    line->addAt(draw, line->get("Image_Icon")->position(), 0, kDrawTag)->setScale(kDrawScale);
    after(kDrawSeconds, [this] { refreshWithHints(); });
}
