/*
 * Builds the medal page from the state in MedalLevel_QX_Helper and sends claims back to it. The
 * page itself keeps little more than the open tab, so after a change the widgets are filled again
 * from the helper. Task claims are booked locally through the helper and shown once they are
 * saved. Day and week prizes are requested from the server: a day prize is celebrated when its
 * reply arrives, a week prize as soon as it is asked for. Expired tasks and week data have to be
 * reset before the first fill.
 */
#include "lobby/medals/Fruition_QX_Layer.h"

#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "engine/Engine.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/AutoFireHold.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/Format.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/medals/FruitionGetPrize_QX_Layer.h"
#include "lobby/medals/MedalDisplay.h"
#include "lobby/medals/MedalInfo_QX_Layer.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/medal/MedalRules.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

// By MedalGroup; each has a "Btn_" and a "ScrollView_".
constexpr std::array kTabs{"JingJi", "BuHuo", "DanFa", "GongNeng"};
constexpr int kTabCount = kTabs.size();
constexpr int kDayPrizeCount = MedalLevel_QX_Helper::kTodayTaskCount;

constexpr MedalStandingWidgets kStanding{.medal = "FruitionIcon",
                                         .name = "FruitionName",
                                         .score = "FruitionScore",
                                         .now = "Img_Level_Now",
                                         .next = "Img_Level_Now_Next",
                                         .nextName = "Img_Word_Level",
                                         .bar = "ProgressBar_Level"};

constexpr int kStatisticDayPrize = 1401;  // Plus the index.
// Marks the pulse among a button's actions, so that setPulsing can find it again and stop just
// that one.
constexpr int kPulseActionTag = 100;
constexpr Color kSpentTint = ui::kSpentTint;
constexpr float kGleamSpeed = 1.5f;

MedalLevel_QX_Helper* medals() {
    return MedalLevel_QX_Helper::share();
}

// From the top: what can be claimed, what is open, what has been claimed.
std::vector<int> rowsOfTab(int tab) {
    // Within one status the rows run from the highest index down. With 3 and 7 claimable and 5
    // open, the result is 7, 3, 5. Kinds that are not offered are left out, so a tab can come back
    // empty.
    std::vector<int> rows;
    for (const RewardStatus status : {RewardStatus::Claimable, RewardStatus::Open, RewardStatus::Claimed}) {
        for (int row = kMedalTaskCount - 1; row >= 0; --row) {
            const MedalInfo& task = *medals()->QX_getMedalInfo(row);
            if (task.cbStatus == status && medalGroupOf(task.cbKind) == tab && isMedalOffered(task.cbKind)) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

void setPulsing(Node* button, bool pulsing) {
    if (!pulsing) {
        button->stopAction(kPulseActionTag);
        // The pulse may be stopped anywhere between 0.8 and 1, so the button is put back to 0.9,
        // the middle of that range.
        button->setScale(0.9f);
    } else if (!button->hasAction(kPulseActionTag)) {
        // Refreshes call this again and again; a button that already pulses is left alone, so that
        // its rhythm does not restart and no second action fights over the scale.
        button->runAction(act::forever(act::sequence({act::scaleTo(0.3f, 1), act::scaleTo(0.3f, 0.8f)})),
                          kPulseActionTag);
    }
}

void updateHints() {
    postNotification("UpdateHint");
    postNotification("UpdateSelectSceneHint");
}

}  // namespace

void Fruition_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_FruitionLayer.json")) return;
    addChild(make<AutoFireHold>());
    // Both resets come before UpdateFruition_QX_Layer, which would otherwise draw tasks and prizes
    // from the period that has ended.
    if (medals()->QX_CheckRestFrutionLayer()) medals()->QX_RestFrutionTask();
    medals()->CheckRestWeekPrizeInfo();
    bindButtons();
    UpdateFruition_QX_Layer();
    QX_display(true);
}

void Fruition_QX_Layer::onExit() {
    DialogBase::onExit();
    medals()->SetSendFinish(false);
    medals()->QX_onTimer();
}

void Fruition_QX_Layer::bindButtons() {
    onTap("Btn_Back", [this] {
        // The page can be open with no table behind it, so there may be no HUD to update.
        if (auto* hud = UIGame_QX_Layer::current()) hud->QX_UpdateFreeFlag();
        destroy();
    });
    onTap("Btn_Help", [this] { openDialogIn<MedalInfo_QX_Layer>(this); });
    onTap("Btn_FinishAll", [this] { FinishAllMedal(); });
    onTap("Btn_WeekPrize", [this] { claimWeekPrize(); });
    for (int tab = 0; tab < kTabCount; ++tab) {
        onTap(formatText("Btn_%s", kTabs[tab]), [this, tab] { QX_ShowScrollView(tab); });
    }
    for (int index = 0; index < kDayPrizeCount; ++index) {
        onTap(formatText("Btn_TodayScore%d", index),
              [this, index] { openDialogIn<FruitionGetPrize_QX_Layer>(this, index); });
    }
}

// Goes back to the tab in m_tab, so a refresh after a claim leaves the player on the list they
// were using.
void Fruition_QX_Layer::UpdateFruition_QX_Layer() {
    QX_ShowScrollView(m_tab);
    showMedalStanding(root(), kStanding);
    UpdateBtnTodayScore();
    UpdateProgress();
    updateWeekPrize();
}

void Fruition_QX_Layer::QX_ShowScrollView(int tab) {
    m_tab = tab;
    for (int each = 0; each < kTabCount; ++each) {
        Widget* button = widget(formatText("Btn_%s", kTabs[each]));
        button->setAvailable(each != tab);
        // The dot is set for the other tabs too, so that the player sees where a prize is waiting
        // without opening them.
        ui::show(button, "Img_FruitionLayer_Point", medals()->QX_CheckGetMedalTaskPrize(each));

        auto* list = widget<ListView>(formatText("ScrollView_%s", kTabs[each]));
        list->setShown(each == tab);
        // Every list is emptied but only the open one is filled again. Cells thus exist for one
        // tab at a time, and switching tabs reads the statuses afresh.
        list->removeAllItems();
        if (each != tab) continue;
        for (const int row : rowsOfTab(tab)) list->addItem(QX_CreateLockCell(row));
    }
}

Widget* Fruition_QX_Layer::QX_CreateLockCell(int row) {
    const MedalInfo& task = *medals()->QX_getMedalInfo(row);
    Widget* cell = root()->instantiate("Task");
    cell->setName(formatText("Task_%d", row));
    ui::setImage(cell, "Icon", medalTaskPicture(task));
    ui::setText(cell, "Words", medalTaskText(task));
    // Shows the reward with the VIP multiple applied: 10 points at a multiple of 2 read as 20.
    ui::setText(cell, "Reward", task.iReward * VipLevel_QX_Helper::share()->GetVipMedalTaskMultiple());
    ui::show(cell, "Open", task.cbStatus == RewardStatus::Open);
    ui::show(cell, "Claimable", task.cbStatus == RewardStatus::Claimable);
    ui::show(cell, "Claimed", task.cbStatus == RewardStatus::Claimed);
    ui::onTap(cell, [this, row] {
        // The status is read again at the tap rather than captured, because the cell may be older
        // than the task's state and a task must not be claimed on an outdated look.
        if (medals()->QX_getMedalInfo(row)->cbStatus == RewardStatus::Claimable) claimTasks({row});
    });
    cell->setTouchable(task.cbStatus == RewardStatus::Claimable);
    return cell;
}

void Fruition_QX_Layer::UpdateBtnTodayScore() {
    for (int index = 0; index < kDayPrizeCount; ++index) {
        Widget* button = widget(formatText("Btn_TodayScore%d", index));
        const bool claimed = medals()->QX_CheckGetTodayTaskPrize(index);
        // A prize whose points are not reached yet stays touchable, as its popup tells the target.
        // Claimed ones are closed and dimmed, and just those that can be taken now pulse.
        button->setTouchable(!claimed);
        button->setColor(claimed ? kSpentTint : Color{});
        ui::show(button, "Claimed", claimed);
        setPulsing(button, medals()->QX_checkTodayMedal(index));
    }
}

void Fruition_QX_Layer::UpdateProgress() {
    const int score = medals()->QX_getTodayMedalScore();
    setText("TodayFruitionScore", score);
    int start = 0;
    for (int index = 0; index < kDayPrizeCount; ++index) {
        // Each bar covers the stretch from the previous target to its own. With targets 20 and 50
        // and a score of 35, the first bar is given 175 percent and the second 50; nothing is
        // clamped here. The divisor is at least 1, so two equal targets do not divide by zero.
        // Bars are named from 1, target labels from 0.
        const int end = Server_QX_Config::share()->QX_GetScoreCfg().iTodayFrutionScore[index];
        widget<LoadingBar>(formatText("ProGress%d", index + 1))
            ->setPercent(100.0f * (score - start) / std::max(end - start, 1));
        setText(formatText("Target%d", index), end);
        start = end;
    }
}

void Fruition_QX_Layer::updateWeekPrize() {
    const RewardStatus status = medals()->getWeekPrizeStatus();
    setPulsing(widget("Btn_WeekPrize"), status == RewardStatus::Claimable);
    if (status == RewardStatus::Claimed) return setText("Label_Week", "本周已领完");
    if (status == RewardStatus::Claimable) return setText("Label_Week", "可领取");
    // Neither claimed nor claimable: the label counts the week's points against the points needed,
    // such as 120/300.
    setText("Label_Week", formatText("%d/%d", medals()->getWeekPrizeScore(), medals()->getWeekPrizeDoneScore()));
}

void Fruition_QX_Layer::FinishAllMedal() {
    std::vector<int> rows;
    // Goes through the tasks of all tabs, not just the open one, with the same two conditions as
    // rowsOfTab, so nothing is claimed that no list would show.
    for (int row = 0; row < kMedalTaskCount; ++row) {
        const MedalInfo& task = *medals()->QX_getMedalInfo(row);
        if (task.cbStatus == RewardStatus::Claimable && isMedalOffered(task.cbKind)) rows.push_back(row);
    }
    if (!rows.empty()) return claimTasks(rows);
    Pop_QX_Dialog::QX_createSimpleMsg("无积分可领取");
}

// The tasks' marks and their points land synced on the writer's thread, and the page shows them claimed a frame
// later, once they are on the disk. Points that cannot land show nothing and say so.
void Fruition_QX_Layer::claimTasks(const std::vector<int>& rows) {
    // One SaveTogether covers all the rows, so a claim of many tasks leads to one refresh of the
    // page and one gleam.
    engine::SaveTogether claim(true);
    for (const int row : rows) medals()->QX_FinishMedalTaskPrize(row);
    // The player may close the page before the save has landed. The weak reference then yields
    // nothing and only the showing is skipped; the rows were already handed to the helper above.
    landThenShow(claim, [page = WeakRef<Fruition_QX_Layer>(this)] {
        if (page) page->showClaimedTasks();
    });
}

void Fruition_QX_Layer::showClaimedTasks() {
    // The page is refreshed first, so the rank's bar already stands at the new points when the
    // gleam is laid over it.
    UpdateFruition_QX_Layer();
    if (auto* hud = UIGame_QX_Layer::current()) hud->updateMedal(g_GlobalUnits.m_ownSeat);
    updateHints();

    // A gleam runs along the filled part of the rank's bar.
    Widget* panel = widget("Panel_Ani");
    const Size bar = widget(kStanding.bar)->size();
    // The panel is cut to the filled width: a bar 400 wide at 25 percent gives a panel 100 wide.
    // The gleam itself is centred on the whole bar, here at 200.
    panel->setSize({bar.width * static_cast<float>(medals()->QX_getMedalScorePercent()) / 100, bar.height});
    Skeleton* gleam = panel->addAt(Skeleton::create("buyuduanweisj", "nengliangtiao"), {bar.width / 2, 4});
    gleam->setSpeed(kGleamSpeed);
    // Each claim adds a new gleam, so it has to remove itself or they would pile up in the panel.
    gleam->removeWhenComplete();
}

void Fruition_QX_Layer::claimWeekPrize() {
    const RewardStatus status = medals()->getWeekPrizeStatus();
    // Without a claimable prize a tap ends in a message that names the reason, and no request is
    // sent.
    if (status != RewardStatus::Claimable) {
        Pop_QX_Dialog::QX_createSimpleMsg(
            status == RewardStatus::Claimed ? "本周礼包已全部领取"
                                            : formatText("本周积分超过%d即可领取", medals()->getWeekPrizeDoneScore()));
        return;
    }
    // The prize is looked up before the request goes out, so the popup shows the one being claimed
    // even if the request moves the helper on to another.
    const auto prize = medalWeekPrize(medals()->getWeekPrizeID());
    QX_sendLobbyData(LobbyRequest::MedalWeekPrize);
    GetSeaPrize_QX_Layer::open(prize);
    updateWeekPrize();
    updateHints();
}

bool Fruition_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    // A reply of another kind, or one whose payload cannot be read as a day prize, is reported as
    // not handled and changes nothing on the page.
    const auto* prize = sub == LobbyReply::MedalDayPrize ? data.as<MedalDayPrizeReply>() : nullptr;
    if (!prize) return false;
    UpdateBtnTodayScore();
    flyOwnCoins(prize->coins);
    updateHints();
    // The index comes from the reply, so it is checked before it picks a statistics number: index
    // 2 is counted under 1403, while one out of range would land on some other number.
    if (prize->index >= 0 && prize->index < kDayPrizeCount) {
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticDayPrize + prize->index, prize->coins);
    }
    return true;
}
