/*
 * Puts task progress into the panels of a shared layout and runs the timed task from its opening
 * banner to its end. UpdateTimeTaskInfo() starts the countdown on its first call; the task then
 * ends through FinishTimeTask() or when the clock runs out, and both go through endTimeTask().
 * Daily tasks are kept as a copy, from which ShowEveryDayInfo() decides whether the box can be
 * paid and what the board shows. The success banner waits its turn in BigMoments, while the start
 * and failure banners play at once.
 */
#include "QX_GameView/hud/tasks/TaskDisplay.h"

#include "QX_GameView/hud/BigMoments.h"
#include "QX_GameView/hud/HudRules.h"
#include "engine/Engine.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/tasks/EveryTask_QX_Layer.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/FishKind.h"
#include "server/sim/Fish_QX_Task.h"

using namespace engine;

namespace {

constexpr int kAnnouncementZ = 100;
constexpr uint8_t kShadeOpacity = 150;
constexpr float kTimeTaskHeight = 70;  // By which the top of the screen moves down for it.
constexpr float kDailyButtonX = 132;
constexpr float kDailyButtonSlide = 300;
constexpr float kTaskDoneShadeSeconds = 3.5f;

// A level without a task counts as paying 0.
int levelReward() {
    const ThroughTaskInfo* task = ThroughTask_QX_Helper::share()->getThroughTaskInfo(hud::level());
    return task ? task->Reward : 0;
}

// A swimming fish that fits the frame. One of the same kind swims on undisturbed.
void showFish(Node* frame, std::string_view prefix, std::string_view animation) {
    if (frame->findByName(prefix)) return;
    frame->removeAllChildren();
    Sprite* fish = frame->addAt(Sprite::create(formatText("%s_01.png", prefix)), frame->size().centre());
    fish->setName(std::string(prefix));
    fish->setRotation(-90);
    const Size size = fish->size();
    // The fish is turned by a quarter, so its height is fitted to the frame's width and its width
    // to the frame's height. A 200 by 50 fish in a 100 by 60 frame gives min(2, 0.3, 1.2), a scale
    // of 0.3; small fish grow by 1.2 at most.
    fish->setScale(std::min({frame->size().width / size.height, frame->size().height / size.width, 1.2f}));
    if (!animation.empty()) fish->runAction(act::forever(act::animate(animation)));
}

void showProgress(Node* panel, int count, int target, int reward) {
    ui::setText(panel, "Count", formatText("%d/%d", count, target));
    ui::setText(panel, "Prize", reward);
    // The bar takes a percentage, so 3 of 12 gives 25. A target of 0 is divided as 1.
    panel->get<LoadingBar>("Bar")->setPercent(100.0f * static_cast<float>(count) /
                                              static_cast<float>(std::max(target, 1)));
}

}  // namespace

void TaskDisplay::onEnter() {
    ObservingLayer::onEnter();
    setZOrder(kAnnouncementZ);
    observe("UpdateRoomNameInfo", &TaskDisplay::onUpdateRoomNameInfo);
    if (hud::inRoom()) ui::setImage(m_layout, "RoomTitle", formatText("Title_GameView_Room_%d.png", hud::level()));
    onUpdateRoomNameInfo();
}

void TaskDisplay::onUpdateRoomNameInfo() {
    const Exchange_QX_Helper* wallet = Exchange_QX_Helper::share();
    // The R-score panel and the room's title share one place, so exactly one of them is shown,
    // decided anew at each call.
    const bool counting = hud::inRoom() && hud::showsRScore() && wallet->getIsOpenTask();
    ui::show(m_layout, "RTask", counting);
    ui::show(m_layout, "RoomTitle", !counting);
    if (!counting) return;
    int shots = 0, target = 0, reward = 0;
    wallet->getTaskInfo(shots, target, reward);
    showProgress(m_layout->get("RTask"), shots, target, reward);
}

// The level task

void TaskDisplay::UpdateTollTask(std::string_view picture, std::string_view animation, int target, int progress) {
    m_levelFishLeft = target - progress;
    // With nothing left the panel stays as it was, and explainTollTask() goes quiet; hiding the
    // panel is left to removeTollTask().
    if (m_levelFishLeft <= 0) return;
    Widget* panel = m_layout->get<Widget>("LevelTask");
    panel->setShown(true);
    showFish(panel->get("Fish"), picture, animation);
    showProgress(panel, progress, target, levelReward());
}

void TaskDisplay::explainTollTask() const {
    if (m_levelFishLeft <= 0) return;
    // The message names the boss's lowest worth, or 0 when there is no such entry.
    const FishSpace::SingleFishInfo* fish = FishSpace::Fish_QX_Task::share()->getFishInfo(FishSpace::FishKind::Boss);
    Pop_QX_Dialog::QX_createSimpleMsg(
        FileString::format(StringId::kLevelTaskProgress, fish ? fish->minWorth : 0, m_levelFishLeft, levelReward()));
}

void TaskDisplay::removeTollTask() {
    ui::show(m_layout, "LevelTask", false);
}

// The daily tasks

void TaskDisplay::UpdateEveryDayTask(std::span<const OneTaskInfo, 3> parts, int boxCoins, int boxPearls, bool show) {
    // Hiding the button keeps the stored parts and prizes, so ShowEveryDayInfo() still answers
    // from the last update that was shown.
    if (show) {
        std::ranges::copy(parts, m_dailyParts.begin());
        m_boxCoins = boxCoins;
        m_boxPearls = boxPearls;
    }
    ui::show(m_layout, "DailyTasks", show && dailyTasksFinished());
}

bool TaskDisplay::dailyTasksFinished() const {
    return std::ranges::all_of(m_dailyParts, [](const OneTaskInfo& part) { return part.finished; });
}

bool TaskDisplay::ShowEveryDayInfo(const std::function<void()>& pay) {
    if (!dailyTasksFinished()) return false;
    // A second tap while the first lands opens no second board.
    if (m_boardComing) return true;
    // The board opens the box and shows its prize, so it opens once the prize that `pay` gives is on the disk, with the
    // box as it stood at the tap; one that cannot land opens nothing and says so.
    engine::SaveTogether claim(true);
    pay();
    m_boardComing = true;
    const WeakRef<TaskDisplay> display(this);
    landThenShow(
        claim,
        [parts = m_dailyParts, coins = m_boxCoins, pearls = m_boxPearls] {
            if (auto* board = openDialog<EveryTask_QX_Layer>()) board->UpdateEveryTask(parts, coins, pearls);
        },
        [display](bool) {
            // Cleared whatever the result, so that a failed landing leaves the button usable. The
            // weak reference is tested first because the display may have gone by then.
            if (display) display->m_boardComing = false;
        });
    return true;
}

void TaskDisplay::MoveTaskInfo(bool open, std::function<void()> onArrival) {
    Node* button = m_layout->get("DailyTasks");
    // Open places the button at x 132, closed at 132 - 300 = -168, beyond the left edge.
    const Point place{kDailyButtonX - (open ? 0 : kDailyButtonSlide), button->position().y};
    // A hidden button moves in no time, but still through the action, so onArrival runs in both
    // cases.
    button->runAction(act::sequence(
        {act::moveTo(button->isVisible() ? 0.6f : 0, place, ease::backOut), act::call(std::move(onArrival))}));
}

// The timed task

void TaskDisplay::UpdateTimeTaskInfo(const OneTaskInfo& task) {
    Node* panel = m_layout->get("TimeTask");
    showProgress(panel, task.count, task.target, task.reward);
    if (const FishSpace::SingleFishInfo* fish = FishSpace::FishConfInfo::GetFishInfo(task.fishType)) {
        showFish(panel->get("Fish"), fish->framePrefix, fish->animationName);
    }
    // Only the first update reads secondsLeft; later ones refresh the progress and the fish, and
    // the local countdown goes on.
    if (!m_timeTaskRunning) startTimeTask(task.secondsLeft);
}

void TaskDisplay::startTimeTask(int seconds) {
    m_timeTaskRunning = true;
    m_secondsLeft = seconds;
    ui::setText(m_layout, "TimeTask_Clock", hud::clockText(seconds));
    schedule(&TaskDisplay::UpdateTimeTaskTime, 1);
    Skeleton* banner = announce("renwukaishi", "Animation1", 0, 0.5f);
    // Without animations no banner will report its end, so the panel comes in at once.
    if (!banner) return MoveTimeTaskInfo(true);
    // The task may have ended while the banner played. Passing the flag instead of true keeps the
    // panel of an ended task out.
    banner->setCompletionListener([this](Skeleton*, const std::string&) { MoveTimeTaskInfo(m_timeTaskRunning); });
}

void TaskDisplay::UpdateTimeTaskTime() {
    // The count drops before it is shown, so the clock reads zero for one tick, and the tick after
    // that fails the task.
    if (m_secondsLeft > 0) return ui::setText(m_layout, "TimeTask_Clock", hud::clockText(--m_secondsLeft));
    announce("rwkssb", "Animation6", 70, 0);
    endTimeTask();
}

// The panel shows the catch that finished the task as it leaves; the banner that says what it paid is news of the
// middle of the table, which waits for the other news there and for the player's own moments.
void TaskDisplay::FinishTimeTask(const OneTaskInfo& task) {
    showProgress(m_layout->get("TimeTask"), task.target, task.target, task.reward);
    // Holds the banner first and its shade second. The start closure fills both, so that a cut can
    // take them off together.
    auto shown = std::make_shared<std::array<WeakRef<Node>, 2>>();
    BigMoments::beginNews(
        BigMoments::Place::Centre,
        [this, shown, reward = task.reward] {
            Skeleton* banner = announce("rwkssb", "Animation5", 70, kTaskDoneShadeSeconds, &(*shown)[1]);
            // With animations off no completion listener will ever give the place back, so it is
            // done here.
            if (!banner) return BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::News);
            (*shown)[0] = banner;
            banner->setName("TaskBanner");
            banner->addAt(Label::create(std::to_string(reward), "heading"), {-15, -55}, kAnnouncementZ);
            banner->setCompletionListener([](Skeleton*, const std::string&) {
                BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::News);
            });
        },
        [this, shown] {
            for (WeakRef<Node>& node : *shown) removeChild(node.get());
        });
    // The countdown stops now, not when the banner gets its turn, or a finished task could still
    // run out while its news waits.
    endTimeTask();
}

void TaskDisplay::endTimeTask() {
    m_timeTaskRunning = false;
    unschedule(&TaskDisplay::UpdateTimeTaskTime);
    MoveTimeTaskInfo(false);
}

// The timed task waits above the screen's edge, and pushes the other tasks down as it comes in.
void TaskDisplay::MoveTimeTaskInfo(bool in) {
    Node* top = m_layout->get("Top");
    // A slide that is still under way is dropped, so that two moves never pull the panel in
    // different directions.
    top->stopAllActions();
    top->runAction(act::moveTo(1, {kScreenCentre.x, kScreen.top() - (in ? kTimeTaskHeight : 0)},
                               in ? ease::elasticOut() : Ease(ease::sineInOut)));
    ui::fade(m_layout->get("RoomTitle"), 0.3f, in);
}

Skeleton* TaskDisplay::announce(std::string_view skeleton, std::string_view movement, float rise, float shadeSeconds,
                                WeakRef<Node>* shade) {
    if (!g_GlobalUnits.m_animationsOn) return nullptr;
    if (shadeSeconds > 0) {
        Node* layer = addAt(ColorLayer::create(kBlack, 0), {});
        if (shade) *shade = layer;
        // The shade outlasts its hold by both fades: 3.5 seconds make 0.15 + 3.5 + 0.5 = 4.15 in
        // all.
        layer->runAction(act::sequence(
            {act::fadeTo(0.15f, kShadeOpacity), act::delay(shadeSeconds), act::fadeOut(0.5f), act::removeSelf()}));
    }
    Skeleton* banner =
        addAt(Skeleton::create(skeleton, movement, Skeleton::Repeat::Once), kScreenCentre + Point{0, rise});
    banner->removeWhenComplete();
    return banner;
}
